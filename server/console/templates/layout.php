<?php
// Every page of the console: $title, $content (markup made by a page's
// template), $desk (who is logged in, or null on a page that only says why
// nothing else is shown: no menu then), $current (the page, for the menu).
namespace Orvex\Console;
?>
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title><?= h($title) ?> – Orvex support desk</title>
<link rel="stylesheet" href="console.css">
</head>
<body>
<?php if ($desk !== null): ?>
<header class="top">
  <span class="brand">Orvex support desk</span>
  <nav>
    <a href="./"<?= $current === 'list' ? ' aria-current="page"' : '' ?>>Logs</a>
    <a href="summary"<?= $current === 'summary' ? ' aria-current="page"' : '' ?>>Summary</a>
  </nav>
  <span class="desk" id="desk-user">Signed in as <?= h($desk) ?></span>
</header>
<?php endif ?>
<main>
<?= $content ?>
</main>
</body>
</html>
