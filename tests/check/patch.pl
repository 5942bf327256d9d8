#!/usr/bin/perl
# SPDX-License-Identifier: 0BSD
# patch.pl FILE SECTION FIELD VALUE: sets one field (offset, size, link) of
# a 32-bit little-endian ELF file's section header, found by name, to VALUE
# (decimal or 0x hex), in place: the damage the checker must notice.
use strict;
use warnings;
my ($file, $section, $field, $value) = @ARGV;
my %at = (offset => 16, size => 20, link => 24);
die "usage: patch.pl FILE SECTION offset|size|link VALUE\n" unless defined $value && exists $at{$field};
$value = hex($value) if $value =~ /^0x/;
open(my $handle, '+<:raw', $file) or die "$file: $!\n";
my $read = sub { my ($offset, $length) = @_; seek($handle, $offset, 0); read($handle, my $data, $length); $data };
my ($shoff, $shentsize, $shnum, $shstrndx) = unpack('V x10 v v v', $read->(32, 20));
my ($strings_offset) = unpack('x16 V', $read->($shoff + $shstrndx * $shentsize, 40));
for my $i (0 .. $shnum - 1) {
    my $name_at = unpack('V', $read->($shoff + $i * $shentsize, 4));
    my $name = unpack('Z*', $read->($strings_offset + $name_at, 64));
    next if $name ne $section;
    seek($handle, $shoff + $i * $shentsize + $at{$field}, 0);
    print $handle pack('V', $value);
    close($handle) or die "$file: $!\n";
    exit 0;
}
die "$file: no section $section\n";
