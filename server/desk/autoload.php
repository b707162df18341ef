<?php
// Loads the desk's classes (namespace Orvex\Desk) from this folder.

spl_autoload_register(function (string $class): void {
    $prefix = 'Orvex\\Desk\\';
    if (str_starts_with($class, $prefix) && preg_match('/^\w+$/', $name = substr($class, strlen($prefix))) === 1
        && is_file(__DIR__ . "/$name.php")) {
        require __DIR__ . "/$name.php";
    }
});
