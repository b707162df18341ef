<?php
// Why nothing else is shown: $title, $text.
namespace Orvex\Console;
?>
<h1><?= h($title) ?></h1>
<p id="message"><?= h($text) ?></p>
