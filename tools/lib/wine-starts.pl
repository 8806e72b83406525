# perl wine-starts.pl SCRIPT...: prints each start of Wine in the shell scripts that does not go through wine_within,
# which starts Wine's loader unrandomized, and fails if any does.
#
# The function `wine` calls wine_within, and only the shell that defined it can call it: every other command that runs
# its arguments (timeout, env, setsid, xvfb-run, a shell given a string or a document, and so on) runs Debian's launcher
# in its place. So the word `wine` may stand only where the script itself runs a command, outside strings, which another
# shell may run, and in a document only after it has sourced wine.sh; nothing else may name Wine's loader, its launchers
# or their paths, nor set the mark with which wine_within tells our programs that it started them, in any letters. Our
# programs check that mark themselves, wherever they are started from: this check is for Wine's own programs, which do
# not.
use strict;
use warnings;

# Debian's launchers, each of which starts Wine's loader as the kernel likes, and the 64-bit loader by its name.
my $program = qr/(?:wine(?:64|boot|cfg|console|dbg|file|path)?|msiexec|regedit|regsvr32)/;
my $launcher = qr/(?<![\w.\/-])$program(?![\w.\/-])/;
# Where the script itself runs a command: at the start of a line, after an operator or a keyword, or as the rest of
# `step "WHAT" COMMAND...`; perhaps after `!` and assignments of variables.
my $command = qr/(?:^|[;&|({]|\$\(|\b(?:if|then|else|elif|do|while|until)\s|\bstep\s+"[^"]*"\s)
    \s*(?:!\s+)?(?:\w+=\S*\s+)*/x;
# The one start of the loader: wine_within's own.
my $wine_within = qr/^\s*KESTROVANE_STARTED_BY=wine_within
    \ "\$\{bound\[\@\]\}"\ "\$\{unrandomized\[\@\]\}"\ "\$WINELOADER"\ /x;
# The mark in any letters, which Windows takes for the same name, and wine.sh's one clearing of it.
my $mark = qr/\bKESTROVANE_STARTED_BY\b/i;
my $clearing = qr/^unset \$\(compgen -e \| grep -ix KESTROVANE_STARTED_BY\)$/;

my $found = 0;

sub found {
    my ($file, $number, $line, $why) = @_;
    print "$file:$number: $line\n    ($why)\n";
    $found = 1;
}

# check FILE NUMBER LINE MASKED QUOTED: LINE is what the shell reads as one line, MASKED the same with what stands in
# strings made blank, QUOTED the words of Wine's that stand in them.
sub check {
    my ($file, $number, $line, $masked, @quoted) = @_;
    found($file, $number, $line, "in a string, which another shell may run") if grep { !/\(\)$/ } @quoted;
    return if $file eq 'tools/lib/wine.sh' && $line =~ $wine_within;
    found($file, $number, $line, "the mark of wine_within's starts")
        if $line =~ $mark && !($file eq 'tools/lib/wine.sh' && $line =~ $clearing);
    found($file, $number, $line, "Wine's loader") if $line =~ /\$\{?WINELOADER\b/;
    # A path, but where a variable is set to it.
    found($file, $number, $line, "a path of Wine's")
        if $line =~ m{(?:^|[^=\w])(?:/usr/(?:lib/wine|bin)|\$\{?wine_programs\}?)/$program(?![\w.-])};
    # Any other word that ends in one, but one that sets a variable or names a file to write.
    (my $unquoted = $line) =~ s/["']//g;
    found($file, $number, $line, "a path of Wine's, perhaps in a variable")
        if grep { m{/$program$} && !/^(?:\w+=|\d*[<>])/ } split /[\s;&|()]+/, $unquoted;
    # Definitions of the function, and its calls, with the program of Wine's own that a call names.
    (my $rest = $masked) =~ s/(?<![\w.\/-])wine\s*\(\)/ /g;
    $rest =~ s/($command)wine(?:\s+$launcher)?(?=[\s;&|)]|$)/$1 /g;
    found($file, $number, $line, "not where the script itself runs a command") if $rest =~ $launcher;
}

for my $file (@ARGV) {
    open my $in, '<', $file or die "$file: $!\n";
    # The strings open at the end of the line read last: ' or ", and ( for a command substituted in a string.
    my @open;
    my ($line, $masked, $number, $heredoc, $sourced, @quoted, @heredocs) = ('', '', 0, '', 0);
    while (my $text = <$in>) {
        chomp $text;
        if ($heredoc ne '') {
            # A document's lines are its own, each a line of a script, if any, or text.
            if ($text =~ /^\t*\Q$heredoc\E$/) {
                $heredoc = shift(@heredocs) // '';
                $sourced = 0;
                next;
            }
            $sourced ||= $text =~ m{^\s*(?:source|\.)\s+\S*tools/lib/wine\.sh$};
            found($file, $., $text, "in a document, whose shell has not sourced wine.sh")
                if !$sourced && $text =~ /$command$launcher/;
            check($file, $., $text, $text);
            next;
        }
        $number = $. if $line eq '' && $masked eq '';
        # A comment, where no string is open.
        if (!@open && $line eq '' && $text =~ /^\s*#/) { next; }
        my $continued = !@open && $text =~ /(?<!\\)(?:\\\\)*\\$/;
        $text =~ s/\\$// if $continued;
        for (my $i = 0; $i < length $text; ++$i) {
            my $c = substr $text, $i, 1;
            my $in = @open ? $open[-1] : '';
            if ($in eq "'") {
                pop @open if $c eq "'";
            } elsif ($c eq '\\' && $in ne "'") {
                $line .= substr $text, $i, 2;
                $masked .= $in eq '"' ? '__' : substr $text, $i, 2;
                ++$i;
                next;
            } elsif ($in eq '"') {
                if ($c eq '"') { pop @open; }
                elsif (substr($text, $i, 2) eq '$(') { push @open, '('; $line .= '$('; $masked .= '$('; ++$i; next; }
            } else {
                if ($c eq "'" || $c eq '"') { push @open, $c; }
                elsif ($in eq '(' && $c eq '(') { push @open, '('; }
                elsif ($in eq '(' && $c eq ')') { pop @open; }
                elsif ($c eq '#' && ($i == 0 || substr($text, $i - 1, 1) =~ /\s/)) { last; }
                elsif (substr($text, $i) =~ /^<<-?\s*(['"]?)([A-Za-z_]\w*)\1/ && substr($text, $i, 3) ne '<<<' &&
                       ($i == 0 || substr($text, $i - 1, 1) ne '<')) { push @heredocs, $2; }
            }
            my $now = @open ? $open[-1] : '';
            # The end of a command substituted in a string is the command's own.
            if (($now eq "'" || $now eq '"') && $c ne $now && $in ne '(') {
                my $before = $i > 0 ? substr($text, $i - 1, 1) : ' ';
                push @quoted, $1 if $before !~ /[\w.\/-]/ && substr($text, $i) =~ /^($launcher(?:\s*\(\))?)/;
                $masked .= '_';
            } else {
                $masked .= $c;
            }
            $line .= $c;
        }
        if ($continued || @open) {
            $line .= ' ';
            $masked .= ' ';
            next;
        }
        check($file, $number, $line, $masked, @quoted);
        ($line, $masked, @quoted) = ('', '');
        $heredoc = shift @heredocs // '';
    }
    check($file, $number, $line, $masked, @quoted) if $line ne '';
}
exit $found;
