# perl queries.pl SOURCE...: prints each string literal that uses a form of XPath 1.0 which MSXML 3.0's default query
# dialect refuses on Windows, and fails if any does. Wine accepts these forms, so no test here would see the fault.
#
# Every query of the product goes through xml::Node, and its text is put together from literals: whole queries, parts
# of them, formats and rows of tables. So the literals are what is looked at; comments are not. A function counts only
# where its bracket follows at once, as it does in a query and seldom in a sentence. A style sheet is XPath proper.
use strict;
use warnings;

my @functions = qw(
    boolean ceiling concat contains count false floor id lang last local-name name namespace-uri normalize-space number
    position processing-instruction round starts-with string string-length substring substring-after substring-before
    sum translate true
);
my @axes = qw(
    ancestor ancestor-or-self attribute child descendant descendant-or-self following following-sibling namespace
    parent preceding preceding-sibling self
);
my $function = join '|', map { quotemeta } @functions;
my $axis = join '|', map { quotemeta } @axes;
my $refused = qr/(?<![\w-])(?:(?:$function)\(|(?:$axis)::)/;

my $found = 0;
for my $file (@ARGV) {
    open my $in, '<', $file or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close $in;
    while ($text =~ m{ //[^\n]* | /\*.*?\*/ | '(?:[^'\\\n]|\\.)*' | (R"(\w*)\(.*?\)\2") | ("(?:[^"\\\n]|\\.)*") }gsx) {
        my ($literal, $start) = ($1 // $3 // next, $-[0]);
        next if $literal =~ /<\/?xsl:/ || $literal !~ $refused;
        my $line = 1 + (substr($text, 0, $start) =~ tr/\n//);
        print "$file:$line: $literal\n";
        $found = 1;
    }
}
exit $found;
