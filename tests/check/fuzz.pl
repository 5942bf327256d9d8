#!/usr/bin/perl
# SPDX-License-Identifier: 0BSD
# fuzz.pl CHECK READELF SEED COUNT WORK FILE...: COUNT mutants of each FILE
# (a few bytes changed at random, half of them in the headers and tables
# the checker reads: the ELF, program and section headers, the notes, the
# dynamic section, its hash tables, symbols, names and relocations), each
# checked alone within a time limit.  Fails on a
# crash (Perl's own error, a signal), a hang, a status outside 0-3 or a
# verdict that is not one line, and on any 0 for a mutant whose note is not
# intact by an independent reading (readelf -n: this library's owner, type
# and description, byte for byte as in the file it came from).  Nothing is
# run but the checker and readelf.
use strict;
use warnings;

my ($check, $readelf, $seed, $count, $work, @files) = @ARGV;
die "usage: fuzz.pl CHECK READELF SEED COUNT WORK FILE...\n" unless @files;
srand($seed);
mkdir $work;

# The note as readelf lists it, from the note sections where the file has
# section headers and from the note segments of a copy without them: the
# lines of this library's owner and its description, for each view.
sub note_of {
    my ($file) = @_;
    my @sections = grep { /^\s+aeabi_ldiv0\s/ } `'$readelf' -nW -- '$file' 2>/dev/null`;
    open(my $in, '<:raw', $file) or die "$file: $!\n";
    my $bytes = do { local $/; <$in> };
    close($in);
    substr($bytes, 32, 4) = "\0" x 4 if length($bytes) >= 52;     # e_shoff
    substr($bytes, 46, 6) = "\0" x 6 if length($bytes) >= 52;     # e_shentsize, e_shnum, e_shstrndx
    my $copy = "$work/segments";
    open(my $out, '>:raw', $copy) or die "$copy: $!\n";
    print $out $bytes;
    close($out);
    my @segments = grep { /^\s+aeabi_ldiv0\s/ } `'$readelf' -nW -- '$copy' 2>/dev/null`;
    return (join('', @sections), join('', @segments));
}

# Intact: one view or the other shows the original's note, byte for byte
# but that a digit or dot of the release may have become another (which
# makes another well-formed release, and no reader could tell).
sub intact {
    my ($file, $note) = @_;
    return 0 if $note eq '';
    my $digits = sub { my ($line) = @_; $line =~ s/\b(3[0-9]|2e)\b/3d/g; $line };
    return scalar grep { $digits->($_) eq $digits->($note) } note_of($file);
}

my %seen;
my $failures = 0;
for my $file (@files) {
    open(my $in, '<:raw', $file) or die "$file: $!\n";
    my $original = do { local $/; <$in> };
    close($in);
    my ($note) = note_of($file);
    # The headers and tables: the ELF header, the program headers, the
    # section headers, the notes, the dynamic section and what it points at
    # (hash tables, dynamic symbols and names, relocations).
    my ($phoff, $shoff, $phnum, $shnum) = unpack('x28 V V x8 v x2 v', $original);
    my @regions = ([0, 52], [$phoff, 32 * $phnum], [$shoff, 40 * $shnum]);
    my (@loads, $dynamic);
    for my $i (0 .. $phnum - 1) {
        my ($type, $offset, $vaddr, undef, $filesz) = unpack('V5', substr($original, $phoff + 32 * $i, 32));
        push @loads, [$vaddr, $offset, $filesz] if $type == 1;
        push @regions, [$offset, $filesz] if $type == 4;
        $dynamic = [$offset, $filesz] if $type == 2;
    }
    my $file_offset = sub {
        my ($address) = @_;
        for (@loads) { return $_->[1] + $address - $_->[0] if $address >= $_->[0] && $address < $_->[0] + $_->[2] }
        return undef;
    };
    if ($dynamic) {
        push @regions, $dynamic;
        my %dt = unpack('V*', substr($original, $dynamic->[0], $dynamic->[1]));
        #             table         its size, or what to take of it
        for my $table ([4, 64], [0x6ffffef5, 64], [6, 64], [5, $dt{10} // 64], [17, $dt{18} // 64], [23, $dt{2} // 64]) {
            my ($tag, $length) = @$table;
            my $at = defined $dt{$tag} ? $file_offset->($dt{$tag}) : undef;
            push @regions, [$at, $length] if defined $at;
        }
    }
    for my $n (1 .. $count) {
        my $mutant = $original;
        my $changes = 1 + int(rand(4));
        for (1 .. $changes) {
            my $at;
            if (rand() < 0.5) {
                my $region = $regions[ int(rand(@regions)) ];
                $at = $region->[0] + int(rand($region->[1] || 1));
            }
            else { $at = int(rand(length($mutant))) }
            $at = length($mutant) - 1 if $at >= length($mutant);
            substr($mutant, $at, 1) = chr(int(rand(256)));
        }
        my $path = "$work/mutant";
        open(my $out, '>:raw', $path) or die "$path: $!\n";
        print $out $mutant;
        close($out);
        my $said = `timeout 10 '$check' -- '$path' 2>&1`;
        my $status = $? >> 8;
        my $signal = $? & 127;
        my $why;
        if ($status == 124) { $why = 'no answer within 10 s' }
        elsif ($signal) { $why = "killed by signal $signal" }
        elsif ($status > 3) { $why = "status $status" }
        elsif ($said =~ / at \S+ line \d+/) { $why = 'a Perl error' }
        elsif (($said =~ tr/\n//) != 1) { $why = 'not one line' }
        elsif ($status == 0 && !intact($path, $note) && $said !~ /: no 64-bit division/) {
            $why = 'status 0 with the note not intact';
        }
        $seen{"$file $status"}++;
        if ($why) {
            $failures++;
            my $kept = "$work/failed-$failures";
            rename($path, $kept);
            print "FAILED: mutant $n of $file ($why), kept as $kept: $said";
        }
    }
}
for my $file (@files) {
    my @counts = map { "$_: " . ($seen{"$file $_"} // 0) } 0 .. 3;
    print "figure: fuzz, seed $seed, $count mutants of " . ($file =~ s{.*/}{}r) . ": statuses " . join(', ', @counts)
        . "; no crash, no hang, no 0 without the note intact\n" if !$failures;
}
exit($failures ? 1 : 0);
