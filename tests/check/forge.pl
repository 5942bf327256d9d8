#!/usr/bin/perl
# SPDX-License-Identifier: 0BSD
# forge.pl CASE IN OUT [ARG]: OUT is IN, a linked 32-bit little-endian ARM
# file, changed as CASE says: the headers and tables an attacker would
# write to make the checker lose time, memory or its judgement.  What is
# added goes at the end of the file, mapped by a loaded segment of its own
# where the loader should find it; the program headers are written anew
# there too.  Nothing of it is run.
#   many-note-headers  65534 program headers, nearly all notes over one 1 MB region
#   many-note-sections 65000 section headers, nearly all notes over one 1 MB region
#   endless-hash       no section headers, and a GNU hash chain with no end bit that
#                      runs on through 1 GB of sparse zeros
#   huge-buckets       no section headers, and a GNU hash table of 0x3ffffff buckets
#                      (sparse)
#   huge-note          a loaded note segment over 2 GB of sparse zeros
#   huge-relocations   no section headers, and 64 MB of relocations naming symbol 1
#   many-needed        20000 needed libraries, all one name of 60000 bytes
#   old-note           no section headers, and this library's note as 1.3.0 wrote it,
#                      with no word for where its routine lies, in a loaded note segment
#   copied-note        no section headers, and ARG's note (a carrier's), copied into a
#                      loaded note segment
#   note-at ADDRESS    no section headers, and this library's note pointing at ADDRESS
#                      (hex), in a loaded note segment
#   unloaded-note      this library's note in a note segment that no loaded one maps
#   decoy-dynamic      no section headers, and the dynamic segment's file offset
#                      pointed at a copy whose names are empty, its address left
#                      where the loader reads
#   big-endian         the ELF header says big-endian
# and one read each past the end of the file, the checks that pin them:
#   short-header       40 bytes of the ELF header, no more
#   phdrs-past-end     the program headers' offset near the end
#   load-past-end      a loaded segment's size in the file past the end
#   shdrs-past-end     the section headers' offset near the end
#   section-past-end   the last section's size past the end
#   section0-past-end  extended numbering, with section 0 past the end
#   buckets-past-end   no section headers, and GNU hash buckets that run past the end
#   chain-past-end     no section headers, and a GNU hash chain that runs past the end
use strict;
use warnings;

my ($case, $in, $out, $arg) = @ARGV;
die "usage: forge.pl CASE IN OUT [ARG]\n" unless defined $out;
my $file = slurp($in);

sub slurp {
    my ($path) = @_;
    open(my $handle, '<:raw', $path) or die "$path: $!\n";
    local $/;
    my $bytes = <$handle>;
    close($handle);
    return $bytes;
}

my ($phoff, $shoff, $phnum, $shnum) = unpack('x28 V V x8 v x2 v', $file);
my @phdrs = map { [ unpack('V8', substr($file, $phoff + 32 * $_, 32)) ] } 0 .. $phnum - 1;
my $size = length($file);     # the file's length
my $sparse_to = 0;            # grown with zeros up to here, without writing them

# Appends bytes on a page boundary: their file offset.
sub append {
    my ($bytes) = @_;
    my $at = ($size + 4095) & ~4095;
    $file .= "\0" x ($at - length($file)) if $at > length($file);
    $file .= $bytes;
    $size = length($file);
    return $at;
}

# Maps `length` bytes from file offset `at` by a loaded segment of their
# own, above every other: their address.
sub map_load {
    my ($at, $length, $flags) = @_;
    my $top = 0;
    for (@phdrs) { $top = $_->[2] + $_->[5] if $_->[0] == 1 && $_->[2] + $_->[5] > $top }
    my $vaddr = (($top + 0xffff) & ~0xffff) + ($at & 0xfff);
    push @phdrs, [ 1, $at, $vaddr, $vaddr, $length, $length, $flags // 4, 0x1000 ];
    return $vaddr;
}

sub without_sections { substr($file, 32, 4) = "\0" x 4; substr($file, 46, 6) = "\0" x 6 }

# This library's note, as the object writes it: the release, and the word
# that says where the routine lies relative to itself (at `address` of the
# image, for a note at `vaddr`).
sub note {
    my ($release, $vaddr, $address) = @_;
    my $desc = "$release\0";
    $desc .= "\0" x ((4 - length($desc) % 4) % 4);
    $desc .= pack('V', ($address - ($vaddr + 24 + length($desc))) & 0xffffffff) if defined $address;
    return pack('V3', 12, length($desc), 1) . "aeabi_ldiv0\0" . $desc;
}

# A note segment for a note at the end of the file, mapped or not.
sub add_note {
    my ($make, $mapped) = @_;
    my $probe = $make->(0);
    my $at = append($probe);
    my $vaddr = $mapped ? map_load($at, length($probe)) : 0;
    substr($file, $at, length($probe)) = $make->($vaddr);
    push @phdrs, [ 4, $at, $vaddr, $vaddr, length($probe), length($probe), 4, 4 ];
}

# The dynamic section's entries as pairs, and a new one with them at the
# end of the file, mapped, in place of the old.
my ($dynamic) = grep { $_->[0] == 2 } @phdrs;
sub dynamic_entries {
    my @pairs;
    my @words = unpack('V*', substr($file, $dynamic->[1], $dynamic->[4]));
    while (@words) {
        my ($tag, $value) = splice(@words, 0, 2);
        last if $tag == 0;
        push @pairs, [ $tag, $value ];
    }
    return @pairs;
}
sub new_dynamic {
    my (@pairs) = @_;
    my $bytes = join('', map { pack('V2', @$_) } @pairs, [ 0, 0 ]);
    my $at = append($bytes);
    my $vaddr = map_load($at, length($bytes), 6);
    @$dynamic[ 1 .. 5 ] = ($at, $vaddr, $vaddr, length($bytes), length($bytes));
    return $at;
}
sub replacing {
    my ($gone, @pairs) = @_;
    return grep { !$gone->{ $_->[0] } } @pairs;
}

# Room for the new program headers before anything else is added, so that
# what ends in sparse zeros can end the file.
my $room = 32 * ($phnum + 4);
my $room_at = append("\0" x $room);

if ($case eq 'many-note-headers') {
    my $at = append("\0" x (1 << 20));
    my $vaddr = map_load($at, 1 << 20);
    # (65535 would be PN_XNUM, which says the count is in section 0.)
    push @phdrs, [ 4, $at, $vaddr, $vaddr, 1 << 20, 1 << 20, 4, 4 ] while @phdrs < 65534;
}
elsif ($case eq 'many-note-sections') {
    my $at = append("\0" x (1 << 20));
    my $table = substr($file, $shoff, 40 * $shnum);
    $table .= pack('V10', 0, 7, 2, 0, $at, 1 << 20, 0, 0, 4, 0) for $shnum + 1 .. 65000;
    my $new = append($table);
    substr($file, 32, 4) = pack('V', $new);
    substr($file, 48, 2) = pack('v', 65000);
}
elsif ($case eq 'endless-hash' || $case eq 'huge-buckets') {
    without_sections();
    my $buckets = $case eq 'huge-buckets' ? 0x3ffffff : 1;
    # nbuckets, symoffset 1, one bloom word, shift; the bloom word; the
    # buckets, the last naming symbol 1; then the chain, all zeros.
    my $table = pack('V4', $buckets, 1, 1, 6) . pack('V', 0xffffffff) . "\0" x (4 * ($buckets - 1)) . pack('V', 1);
    # The dynamic section first, its GNU_HASH filled in once the table,
    # which the zeros follow, has its address.
    my $entry = new_dynamic([ 0x6ffffef5, 0 ], replacing({ 4 => 1, 0x6ffffef5 => 1 }, dynamic_entries()));
    my $at = append($case eq 'huge-buckets' ? pack('V5', $buckets, 1, 1, 6, 0xffffffff) : $table);
    my $vaddr = map_load($at, 4096);
    substr($file, $entry + 4, 4) = pack('V', $vaddr);
    $sparse_to = $at + ($case eq 'huge-buckets' ? 20 + 4 * $buckets : length($table) + (1 << 30));
}
elsif ($case eq 'huge-note') {
    my $at = append('');
    my $length = 1 << 31;
    my $vaddr = map_load($at, $length);
    push @phdrs, [ 4, $at, $vaddr, $vaddr, $length, $length, 4, 4 ];
    $sparse_to = $at + $length;
}
elsif ($case eq 'huge-relocations') {
    without_sections();
    my $length = 64 << 20;
    my $at = append(pack('V2', 0, (1 << 8) | 2) x ($length / 8));
    my $vaddr = map_load($at, $length);
    new_dynamic([ 17, $vaddr ], [ 18, $length ], [ 19, 8 ], replacing({ 17 => 1, 18 => 1, 19 => 1 }, dynamic_entries()));
}
elsif ($case eq 'many-needed') {
    my $strings = "\0" . ('a' x 60000) . "\0";
    my $at = append($strings);
    my $vaddr = map_load($at, length($strings));
    new_dynamic(([ 1, 1 ]) x 20000, [ 5, $vaddr ], [ 10, length($strings) ],
                replacing({ 1 => 1, 5 => 1, 10 => 1 }, dynamic_entries()));
}
elsif ($case eq 'old-note') {
    without_sections();
    add_note(sub { note('1.3.0', $_[0]) }, 1);
}
elsif ($case eq 'copied-note') {
    without_sections();
    my $carrier = slurp($arg);
    my $at = index($carrier, "\x0c\0\0\0");
    $at = index($carrier, "\x0c\0\0\0", $at + 1) while $at >= 0 && substr($carrier, $at + 12, 12) ne "aeabi_ldiv0\0";
    die "$arg: no note of this library\n" if $at < 0;
    my $length = 12 + 12 + unpack('x4 V', substr($carrier, $at, 8));
    my $copy = substr($carrier, $at, $length);
    add_note(sub { $copy }, 1);
}
elsif ($case eq 'note-at') {
    without_sections();
    my $address = hex($arg);
    add_note(sub { note('1.4.0', $_[0], $address) }, 1);
}
elsif ($case eq 'unloaded-note') {
    add_note(sub { note('1.4.0', $_[0], 0) }, 0);
}
elsif ($case eq 'decoy-dynamic') {
    # No section headers, so that only the dynamic section leads to the
    # dynamic symbols; and at the segment's file offset a copy of it whose
    # names are all empty.
    without_sections();
    my @pairs = dynamic_entries();
    my ($strsz) = map { $_->[1] } grep { $_->[0] == 10 } @pairs;
    my $at = append("\0" x $strsz);
    my $vaddr = map_load($at, $strsz);
    my $decoy = join('', map { pack('V2', $_->[0], $_->[0] == 5 ? $vaddr : $_->[1]) } @pairs, [ 0, 0 ]);
    $dynamic->[1] = append($decoy . "\0" x ($dynamic->[4] - length($decoy)));
}
elsif ($case eq 'big-endian') {
    # As a big-endian ARM file's header reads: its type and machine too.
    substr($file, 5, 1) = "\x02";
    substr($file, 16, 4) = pack('n n', unpack('v v', substr($file, 16, 4)));
}
elsif ($case =~ /^(short-header|phdrs-past-end|shdrs-past-end|section-past-end|section0-past-end)$/) {
    # (Only the ELF header or a section header changed: the program headers
    # stay where they were.)
    if ($case eq 'short-header') { $file = substr($file, 0, 40) }
    elsif ($case eq 'phdrs-past-end') { substr($file, 28, 4) = pack('V', length($file) - 16) }
    elsif ($case eq 'shdrs-past-end') { substr($file, 32, 4) = pack('V', length($file) - 16) }
    elsif ($case eq 'section-past-end') {
        my $last = $shoff + 40 * ($shnum - 1);
        substr($file, $last + 20, 4) = pack('V', length($file));
    }
    else {
        substr($file, 32, 4) = pack('V', length($file) - 16);
        substr($file, 48, 2) = pack('v', 0);
    }
    write_out();
    exit 0;
}
elsif ($case eq 'load-past-end') {
    my ($load) = grep { $_->[0] == 1 } @phdrs;
    $load->[4] = $load->[5] = $size + 4096;
}
elsif ($case eq 'buckets-past-end' || $case eq 'chain-past-end') {
    without_sections();
    # GNU hash tables at the end of the file: 4096 buckets of which the
    # file holds one; or one bucket, naming symbol 2, whose chain runs out.
    my $entry = new_dynamic([ 0x6ffffef5, 0 ], replacing({ 4 => 1, 0x6ffffef5 => 1 }, dynamic_entries()));
    my $table = $case eq 'buckets-past-end' ? pack('V6', 4096, 1, 1, 6, 0, 0)
                                            : pack('V7', 1, 1, 1, 6, 0, 2, 0);
    my $at = append($table);
    substr($file, $entry + 4, 4) = pack('V', map_load($at, length($table)));
}
else { die "forge.pl: unknown CASE $case\n" }

# The program headers anew, in their room where they fit.
my $table = join('', map { pack('V8', @$_) } @phdrs);
my $new = $room_at;
if (length($table) <= $room) { substr($file, $room_at, length($table)) = $table }
else { $new = append($table) }
substr($file, 28, 4) = pack('V', $new);
substr($file, 44, 2) = pack('v', scalar @phdrs);
write_out();

sub write_out {
    open(my $handle, '>:raw', $out) or die "$out: $!\n";
    print $handle $file;
    truncate($handle, $sparse_to) if $sparse_to > length($file);
    close($handle) or die "$out: $!\n";
}
