<?php
// A page that only says why nothing else is shown: $title, $text.
namespace Orvex\Console;
?>
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title><?= h($title) ?> – Orvex support desk</title>
<link rel="stylesheet" href="console.css">
</head>
<body>
<main>
<h1><?= h($title) ?></h1>
<p id="message"><?= h($text) ?></p>
</main>
</body>
</html>
