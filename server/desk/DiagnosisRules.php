<?php
// The diagnosis rules in the order they are tried: a site's own file
// (ORVEX_DESK_RULES) first, then the shipped diagnosis-rules.json. A rule
// file that does not read as rules is an error naming the file and the
// rule, never a diagnosis made with part of the rules.

namespace Orvex\Desk;

final class DiagnosisRules
{
    public const SHIPPED = __DIR__ . '/diagnosis-rules.json';
    private const MARKS = ['error', 'warning', 'none'];

    // Each rule: verdict, title, meaning, advice, decisive, mark (null:
    // the default), and either match (a literal) or regex.
    private function __construct(public readonly array $rules)
    {
    }

    // The site's rules (ORVEX_DESK_RULES, when set) before the shipped ones.
    public static function standard(): self
    {
        static $loaded = [];
        $site = getenv('ORVEX_DESK_RULES');
        $paths = is_string($site) && $site !== '' ? [$site, self::SHIPPED] : [self::SHIPPED];
        $key = implode("\0", $paths);
        return $loaded[$key] ??= self::fromFiles($paths);
    }

    public static function fromFiles(array $paths): self
    {
        $rules = [];
        foreach ($paths as $path) {
            array_push($rules, ...self::readFile($path));
        }
        return new self($rules);
    }

    private static function readFile(string $path): array
    {
        $json = @file_get_contents($path);
        if ($json === false) {
            throw new \RuntimeException("cannot read the diagnosis rules $path");
        }
        $data = json_decode($json, true);
        $list = is_array($data) && array_is_list($data) ? $data : ($data['rules'] ?? null);
        if (!is_array($list) || !array_is_list($list)) {
            throw new \RuntimeException("$path holds no list of diagnosis rules");
        }
        return array_map(fn ($rule, $i) => self::checked($rule, "$path, rule " . ($i + 1)), $list, array_keys($list));
    }

    private static function checked(mixed $rule, string $where): array
    {
        if (!is_array($rule)) {
            throw new \RuntimeException("$where is not an object");
        }
        foreach (['verdict', 'title', 'meaning', 'advice'] as $field) {
            if (!is_string($rule[$field] ?? null) || $rule[$field] === '') {
                throw new \RuntimeException("$where has no text \"$field\"");
            }
        }
        if (!is_bool($rule['decisive'] ?? null)) {
            throw new \RuntimeException("$where has no true or false \"decisive\"");
        }
        $mark = $rule['mark'] ?? null;
        if ($mark !== null && !in_array($mark, self::MARKS, true)) {
            throw new \RuntimeException("$where has a \"mark\" other than " . implode(', ', self::MARKS));
        }
        $match = $rule['match'] ?? null;
        $regex = $rule['regex'] ?? null;
        if (is_string($match) === is_string($regex) || $match === '') {
            throw new \RuntimeException("$where needs one non-empty \"match\" or \"regex\"");
        }
        if (is_string($regex) && @preg_match($regex, '') === false) {
            throw new \RuntimeException("$where has a regex PCRE does not accept: " . preg_last_error_msg());
        }
        return ['verdict' => $rule['verdict'], 'title' => $rule['title'], 'meaning' => $rule['meaning'],
            'advice' => $rule['advice'], 'decisive' => $rule['decisive'], 'mark' => $mark,
            'match' => is_string($match) ? $match : null, 'regex' => is_string($regex) ? $regex : null];
    }

    // The first rule that matches $line, or null.
    public function ruleFor(string $line): ?array
    {
        foreach ($this->rules as $rule) {
            if ($rule['match'] !== null ? str_contains($line, $rule['match']) : preg_match($rule['regex'], $line) === 1) {
                return $rule;
            }
        }
        return null;
    }
}
