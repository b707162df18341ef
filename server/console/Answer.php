<?php
// How the console's pages end: a page, or a message page with its status.

declare(strict_types=1);

namespace Orvex\Console;

function answerPage(string $title, string $content, ?string $desk, string $current): never
{
    header('Content-Type: text/html; charset=utf-8');
    echo render('layout', ['title' => $title, 'content' => $content, 'desk' => $desk, 'current' => $current]);
    exit;
}

function answerMessage(int $status, string $title, string $text, array $headers = []): never
{
    http_response_code($status);
    foreach ($headers as $header) {
        header($header);
    }
    answerPage($title, render('message', ['title' => $title, 'text' => $text]), null, '');
}
