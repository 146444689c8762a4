#!/usr/bin/perl
# Reads `tmux capture-pane -p -e` on standard input and shows the screen as a person sees it.
#   screen_look.pl drawn          the text, with the line-drawing set's letters as the lines they draw
#   screen_look.pl look ROW COL   the look of one cell: its attributes and colours in force, sorted and
#                                 space separated ("bold", "dim", "blink", "reverse", "underline",
#                                 "fg=N", "bg=N", "acs"), or "plain"
use strict;
use utf8;
use warnings;
use open qw(:std :encoding(UTF-8));

my %drawn = (
    'l' => '┌', 'k' => '┐', 'm' => '└', 'j' => '┘', 'q' => '─', 'x' => '│', 't' => '├', 'u' => '┤',
    'v' => '┴', 'w' => '┬', 'n' => '┼', 'a' => '▒', 'h' => '░', 'f' => '°', 'g' => '±', '~' => '·',
    '`' => '◆', 'y' => '≤', 'z' => '≥', '{' => 'π', '}' => '£', '0' => '█',
);

my ($mode, $want_row, $want_col) = @ARGV;
die "usage: $0 drawn | look ROW COL\n" unless $mode eq 'drawn' || ($mode eq 'look' && $want_col);

my %on;
my $row = 0;
while (my $line = <STDIN>) {
    chomp $line;
    $row++;
    my ($col, $text) = (0, '');
    while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
            sgr(split /[;:]/, $1);
            next;
        }
        if ($line =~ s/^\x0e//) { $on{acs} = 1; next; }
        if ($line =~ s/^\x0f//) { delete $on{acs}; next; }
        $line =~ s/^(.)//s;
        my $ch = $1;
        $col++;
        if ($mode eq 'look' && $row == $want_row && $col == $want_col) {
            my @look = map { $_ eq 'fg' || $_ eq 'bg' ? "$_=$on{$_}" : $_ } sort keys %on;
            print @look ? "@look\n" : "plain\n";
            exit 0;
        }
        $text .= $on{acs} && exists $drawn{$ch} ? $drawn{$ch} : $ch;
    }
    print "$text\n" if $mode eq 'drawn';
}
# A cell past the end of its row's text is a blank that capture-pane leaves out.
print "plain\n" if $mode eq 'look';

sub sgr {
    my @p = @_ ? @_ : (0);
    while (@p) {
        my $n = shift(@p);
        $n = 0 if $n eq '';
        if ($n == 0) { %on = (exists $on{acs} ? (acs => 1) : ()); }
        elsif ($n == 1) { $on{bold} = 1; }
        elsif ($n == 2) { $on{dim} = 1; }
        elsif ($n == 4) { $on{underline} = 1; }
        elsif ($n == 5) { $on{blink} = 1; }
        elsif ($n == 7) { $on{reverse} = 1; }
        elsif ($n == 22) { delete @on{qw(bold dim)}; }
        elsif ($n == 24) { delete $on{underline}; }
        elsif ($n == 25) { delete $on{blink}; }
        elsif ($n == 27) { delete $on{reverse}; }
        elsif ($n >= 30 && $n <= 37) { $on{fg} = $n - 30; }
        elsif ($n >= 40 && $n <= 47) { $on{bg} = $n - 40; }
        elsif ($n >= 90 && $n <= 97) { $on{fg} = $n - 90 + 8; }
        elsif ($n >= 100 && $n <= 107) { $on{bg} = $n - 100 + 8; }
        elsif ($n == 39) { delete $on{fg}; }
        elsif ($n == 49) { delete $on{bg}; }
        elsif ($n == 38 || $n == 48) {
            my $which = $n == 38 ? 'fg' : 'bg';
            my $kind = shift(@p) // 5;
            if ($kind == 5) { $on{$which} = shift(@p); }
            else { $on{$which} = join ',', splice(@p, 0, 3); }
        }
    }
}
