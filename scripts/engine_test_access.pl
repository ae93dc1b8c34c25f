#!/usr/bin/perl -i
# Tests reach an engine's state through tests/calc/engine_access.h: `X.engine.Field` becomes
# `calctest::state(X.engine).Field` for a field of KavoCalcState, and `X.engine.face.` becomes
# `calctest::face(X.engine).`; the names e, before, after, copy, fresh, scratch, analysis and
# trial are taken for engines too. The file then includes the access header.
# Usage: perl -i scripts/engine_test_access.pl FILE...   (run from the repository's root)
use strict;
use warnings;

chomp(my $names = `perl scripts/engine_reads.pl --fields`);
die "no fields found" unless $names;
my $chain = qr/(?<![\w.>:])(?:\w+(?:\([^()]*\))?(?:\.|->))*engine\b|(?<![\w.>:])(?:e|before|after|copy|fresh|scratch|analysis|trial)\b/;

local $/;
while (my $text = <>) {
    my $was = $text;
    $text =~ s/($chain)\.face\./calctest::face($1)./g;
    $text =~ s/($chain)\.($names)\b/calctest::state($1).$2/g;
    # The access header goes after the file's last quoted include.
    $text =~ s/\A(.*^#include "[^\n]*\n)/$1#include "calc\/engine_access.h"\n/ms
        if $text ne $was && $text !~ /#include "[^"]*engine_access\.h"/;
    print $text;
}
