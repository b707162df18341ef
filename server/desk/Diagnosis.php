<?php
// Why a connection failed, from its log: each line takes the first rule
// that matches it (DiagnosisRules); the verdict is the earliest line whose
// rule is decisive and names a failure, since later lines are mostly its
// consequences (a handshake that fails after the server refused the
// login). A log whose only decisive lines say it connected is
// "connected"; a log with no decisive line is "unknown", never a guess.

namespace Orvex\Desk;

final class Diagnosis
{
    public const CONNECTED = 'connected';
    public const UNKNOWN = 'unknown';

    // Lines no rule names are still marked for the desk's eye by the words
    // OpenVPN uses for trouble.
    private const ERROR_WORDS = '/\b(ERROR|Error|error|FATAL|Fatal|failed|Failed)\b/';
    private const WARNING_WORDS = '/\b(WARNING|Warning|DEPRECATED|Deprecated)\b/';

    // $lines: the log's lines (UTF-8). Gives verdict, title, meaning,
    // advice, and the deciding line's number (1-based) and text (null for
    // "unknown").
    public static function diagnose(array $lines, ?DiagnosisRules $rules = null): array
    {
        $rules ??= DiagnosisRules::standard();
        $connected = null;
        foreach (array_values($lines) as $i => $line) {
            $rule = $rules->ruleFor($line);
            if ($rule === null || !$rule['decisive']) {
                continue;
            }
            if ($rule['verdict'] !== self::CONNECTED) {
                return self::result($rule, $i + 1, $line);
            }
            $connected ??= self::result($rule, $i + 1, $line);
        }
        return $connected ?? ['verdict' => self::UNKNOWN, 'title' => 'Not known',
            'meaning' => 'No line of this log matches a known cause.',
            'advice' => 'Read the log; a rule for what you find can go into the site\'s rules file.',
            'line' => null, 'text' => null];
    }

    // Per line (same keys as $lines): 'error', 'warning' or null, for the
    // console's marks.
    public static function lineMarks(array $lines, ?DiagnosisRules $rules = null): array
    {
        $rules ??= DiagnosisRules::standard();
        $marks = [];
        foreach ($lines as $key => $line) {
            $rule = $rules->ruleFor($line);
            $mark = $rule === null ? self::markByWords($line) : self::markOf($rule);
            $marks[$key] = $mark === 'none' ? null : $mark;
        }
        return $marks;
    }

    private static function markOf(array $rule): string
    {
        return $rule['mark'] ?? ($rule['decisive'] ? 'error' : 'warning');
    }

    private static function markByWords(string $line): ?string
    {
        return preg_match(self::ERROR_WORDS, $line) === 1 ? 'error'
            : (preg_match(self::WARNING_WORDS, $line) === 1 ? 'warning' : null);
    }

    private static function result(array $rule, int $line, string $text): array
    {
        return ['verdict' => $rule['verdict'], 'title' => $rule['title'], 'meaning' => $rule['meaning'],
            'advice' => $rule['advice'], 'line' => $line, 'text' => $text];
    }
}
