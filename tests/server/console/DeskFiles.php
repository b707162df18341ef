<?php
// Puts the desk's library and console beside submitlog.php in a receiver
// folder, as the README has a site copy them (cp -r console desk ...);
// $consoleFolders: the folder names the console goes to.

function installDesk(string $receiverFolder, array $consoleFolders = ['console']): void
{
    $server = __DIR__ . '/../../../server';
    copyTree("$server/desk", "$receiverFolder/desk");
    foreach ($consoleFolders as $folder) {
        copyTree("$server/console", "$receiverFolder/$folder");
    }
}

function copyTree(string $from, string $to): void
{
    mkdir($to, 0755, true);
    foreach (new DirectoryIterator($from) as $item) {
        if ($item->isDot()) {
            continue;
        }
        $item->isDir() ? copyTree($item->getPathname(), "$to/{$item->getFilename()}")
            : copy($item->getPathname(), "$to/{$item->getFilename()}");
    }
}
