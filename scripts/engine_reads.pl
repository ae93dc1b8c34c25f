#!/usr/bin/perl -i
# Reads of the key engine's state go through its readers: `X.Field` becomes `X.state().Field`
# for a field of KavoCalcState, and `X.face.` becomes `X.faces().`, where X names an engine.
# Usage, from the repository's root (the field list is read from the engine's header):
#   perl -i scripts/engine_reads.pl $(grep -rlE 'engine|scratch|trial' src --include=*.cpp --include=*.h |
#       grep -v '^src/calc/engine/') src/calc/engine/formula.cpp
use strict;
use warnings;

my @fields;
BEGIN {
    open(my $h, '<', 'src/calc/engine/kavocalc_state.h') or die "run from the repository's root: $!";
    my $in = 0;
    while (<$h>) {
        $in = 1 if /^struct KavoCalcState \{/;
        next unless $in;
        last if /^\};/;
        next if /^\s*(\/\/|template|using|static|return|Levels<T> all|all\.fill|\{|\})/;
        s/\/\/.*//;
        s/=[^,;]*//g;              # initialisers
        s/\{\}//g;
        next unless /;/;
        s/^\s*(?:[\w:]+(?:<(?:[^<>]|<[^<>]*>)*>)?\s+)//;  # the type
        push @fields, $1 while /\b(\w+)\s*(?:,|;)/g;
    }
    die "no fields found" unless @fields;
}
my $names = join('|', @fields);
# The field names alone, for scripts/engine_test_access.pl.
if (@ARGV && $ARGV[0] eq '--fields') {
    print "$names\n";
    exit 0;
}
# The names that hold a KeyEngine in the window, the solver and the aids.
my $engines = qr/\b(?:engine|scratch|trial|e_|state\.engine|s_\.engine|window\.engine|e(?=\.(?:$names)\b))/;

while (<>) {
    s/($engines)\.face\b/$1.faces()/g;
    s/($engines)\.($names)\b/$1.state().$2/g;
    print;
}
