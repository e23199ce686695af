#!/usr/bin/perl
# Builds the dictionary's authoring text from its UTF-8 sources.
#
# Reads utils/Docs/source/header.rtf (one line: the opening of the RTF document
# without its first "{", exactly 603 characters) and every
# utils/Docs/source/entries-*.txt in name order, checks them, converts them to
# Windows-1253 and writes utils/Docs/OLO_minusfirstchar.txt: the header line,
# then one line per entry, every line ended by CR LF.  In the Greek part and the
# body every byte >= 0x80 is written as the RTF escape \'hh (lower-case hex).
#
# Entry lines (comment lines start with "#", blank lines are ignored):
#   [[[[<English headword>[[[<Greek headword>; <Greek headword>[[<RTF body>]]]]
#
# Usage: perl tools/make-authoring-text.pl [repository root]
# Exits non-zero with a message naming the file and line on any error.

use strict;
use warnings;
use utf8;
use Encode qw(decode encode);
use File::Basename qw(dirname);
use File::Spec;

binmode STDERR, ':encoding(UTF-8)';
binmode STDOUT, ':encoding(UTF-8)';

my $HEADER_LENGTH = 603;
my $MAX_ENGLISH   = 80;

my $root = @ARGV ? $ARGV[0] : File::Spec->catdir(dirname(__FILE__), File::Spec->updir);
my $source_dir = File::Spec->catdir($root, 'utils', 'Docs', 'source');
my $header_file = File::Spec->catfile($source_dir, 'header.rtf');
my $output_file = File::Spec->catfile($root, 'utils', 'Docs', 'OLO_minusfirstchar.txt');

my @errors;
my @warnings;

sub fail_now {
    print STDERR "make-authoring-text: error: $_[0]\n";
    exit 1;
}

sub error   { push @errors,   $_[0]; }
sub warning { push @warnings, $_[0]; }

sub read_bytes {
    my ($file) = @_;
    open my $fh, '<:raw', $file or fail_now("cannot read $file: $!");
    local $/;
    my $data = <$fh>;
    close $fh;
    return defined $data ? $data : '';
}

# ---- header -------------------------------------------------------------

my $header_raw = read_bytes($header_file);
my ($header) = split /\n/, $header_raw, 2;
$header = '' unless defined $header;
$header =~ s/\r\z//;
fail_now("$header_file: the header contains characters outside ASCII")
    if $header =~ /[^\x20-\x7e]/;
fail_now(sprintf "%s: the header line is %d characters long, it must be exactly %d",
                 $header_file, length($header), $HEADER_LENGTH)
    if length($header) != $HEADER_LENGTH;
fail_now("$header_file: the header must not begin with \"{\" (it is the document without its first character)")
    if substr($header, 0, 1) eq '{';

# ---- entries ------------------------------------------------------------

opendir my $dh, $source_dir or fail_now("cannot list $source_dir: $!");
my @files = sort grep { /\Aentries-.*\.txt\z/ && -f File::Spec->catfile($source_dir, $_) } readdir $dh;
closedir $dh;
fail_now("no entries-*.txt files in $source_dir") unless @files;

# Windows-1253 text with every byte >= 0x80 written as \'hh.
sub to_rtf_cp1253 {
    my ($text, $where) = @_;
    my $out = '';
    for my $ch (split //, $text) {
        my $bytes = eval { encode('cp1253', $ch, Encode::FB_CROAK) };
        if (!defined $bytes || $@) {
            error(sprintf "%s: character U+%04X \"%s\" is not in the Windows-1253 code page",
                          $where, ord $ch, $ch);
            next;
        }
        for my $b (unpack 'C*', $bytes) {
            $out .= $b >= 0x80 ? sprintf("\\'%02x", $b) : chr $b;
        }
    }
    return $out;
}

# Brace depth check, skipping escaped characters (\{ \} \\).
sub braces_balance {
    my ($body) = @_;
    my $depth = 0;
    my $i = 0;
    my $n = length $body;
    while ($i < $n) {
        my $c = substr($body, $i, 1);
        if ($c eq '\\') { $i += 2; next; }
        if ($c eq '{') { $depth++; }
        elsif ($c eq '}') { $depth--; return 0 if $depth < 0; }
        $i++;
    }
    return $depth == 0;
}

my @out_lines;
my ($previous_key, $previous_where);
my %seen;

for my $name (@files) {
    my $path = File::Spec->catfile($source_dir, $name);
    my $raw = read_bytes($path);
    if ($raw =~ /\A\xEF\xBB\xBF/) {
        warning("$path: starts with a byte-order mark; ignored");
        $raw =~ s/\A\xEF\xBB\xBF//;
    }
    my $text = eval { decode('UTF-8', $raw, Encode::FB_CROAK) };
    if (!defined $text || $@) {
        fail_now("$path: the file is not valid UTF-8");
    }
    my @lines = split /\n/, $text, -1;
    pop @lines if @lines && $lines[-1] eq '';
    my $line_no = 0;
    for my $line (@lines) {
        $line_no++;
        my $where = "$path line $line_no";
        $line =~ s/\r\z//;
        next if $line =~ /\A\s*\z/;
        next if $line =~ /\A#/;

        my $p4 = index($line, '[[[[');
        if ($p4 != 0) {
            error("$where: an entry line must begin with \"[[[[\"");
            next;
        }
        my $p3 = index($line, '[[[', 4);
        my $p2 = $p3 < 0 ? -1 : index($line, '[[', $p3 + 3);
        my $pe = rindex($line, ']]]]');
        if ($p3 < 0 || $p2 < 0 || $pe < 0 || $pe < $p2 + 2 || $pe + 4 != length $line) {
            error("$where: the markers \"[[[[\", \"[[[\", \"[[\" and \"]]]]\" must appear in this order, \"]]]]\" at the end of the line");
            next;
        }
        my $english = substr($line, 4, $p3 - 4);
        my $greek   = substr($line, $p3 + 3, $p2 - $p3 - 3);
        my $body    = substr($line, $p2 + 2, $pe - $p2 - 2);

        # English headword
        if ($english eq '') {
            error("$where: empty English headword");
            next;
        }
        if ($english =~ /[^\x20-\x7e]/) {
            error("$where: English headword \"$english\" must be plain ASCII");
            next;
        }
        error("$where: English headword \"$english\" must begin with a letter")
            unless $english =~ /\A[A-Za-z]/;
        error("$where: English headword \"$english\" contains \"[\" or \"]\"")
            if $english =~ /[\[\]]/;
        error(sprintf "%s: English headword \"%s\" is %d characters long (at most %d)",
                      $where, $english, length $english, $MAX_ENGLISH)
            if length($english) > $MAX_ENGLISH;
        warning("$where: English headword \"$english\" has leading, trailing or double blanks")
            if $english =~ /\A\s|\s\z|\s\s/;

        my $key = lc $english;
        if (exists $seen{$key}) {
            error("$where: duplicate headword \"$english\" (also $seen{$key})");
        }
        elsif (defined $previous_key && !($previous_key lt $key)) {
            error("$where: headword \"$english\" is out of order: it must sort after \"$previous_key\" ($previous_where)");
        }
        $seen{$key} = $where;
        $previous_key = $key;
        $previous_where = $where;

        # Greek part
        if ($greek ne '') {
            for my $g (split /; /, $greek, -1) {
                if ($g eq '' || $g =~ /\A\s|\s\z/) {
                    error("$where: malformed Greek headword list \"$greek\" (headwords are separated by \"; \")");
                    last;
                }
                warning("$where: Greek headword \"$g\" does not begin with a Greek letter")
                    unless $g =~ /\A[\x{0370}-\x{03FF}]/;
            }
            error("$where: the Greek part contains \"[\", \"]\", \"{\", \"}\" or \"\\\"")
                if $greek =~ /[\[\]{}\\]/;
        }

        # Body
        error("$where: the body is empty") if $body eq '';
        error("$where: the braces of the body do not balance")
            unless braces_balance($body);
        error("$where: the body contains a tab or another control character")
            if $body =~ /[\x00-\x1f\x7f]/;
        error("$where: the body must not begin with \"{\\rtf\"")
            if $body =~ /\A\s*\{\\rtf/;
        {
            (my $rest = $body) =~ s/\[Σχήμα\d*\]//g;
            warning("$where: \"[\" or \"]\" outside a figure marker") if $rest =~ /[\[\]]/;
        }
        warning("$where: the body ends with \\par") if $body =~ /\\par\s*\z/;

        my $n_errors = @errors;
        my $greek_out = to_rtf_cp1253($greek, "$where (Greek part)");
        my $body_out  = to_rtf_cp1253($body,  "$where (body)");
        next if @errors > $n_errors;

        push @out_lines, '[[[[' . $english . '[[[' . $greek_out . '[[' . $body_out . ']]]]';
    }
}

print STDERR "make-authoring-text: warning: $_\n" for @warnings;
if (@errors) {
    print STDERR "make-authoring-text: error: $_\n" for @errors;
    printf STDERR "make-authoring-text: %d error(s); %s not written\n", scalar @errors, $output_file;
    exit 1;
}
fail_now("no entries found in the source files") unless @out_lines;

my $tmp = "$output_file.tmp";
open my $oh, '>:raw', $tmp or fail_now("cannot write $tmp: $!");
print {$oh} $_, "\r\n" for $header, @out_lines;
close $oh or fail_now("cannot write $tmp: $!");
rename $tmp, $output_file or fail_now("cannot rename $tmp to $output_file: $!");

printf "make-authoring-text: wrote %s: header and %d entries from %d file(s)\n",
       $output_file, scalar @out_lines, scalar @files;
exit 0;
