#pragma once
// The functions the ICMS, ICMS-ST, DIFAL/FCP and IPI assessment formulas call (the standard
// configurations use them; an office's own formulas may too). Each sums stored rows of the company
// and period being evaluated; the "UF" functions take the state the per-state worksheet is
// evaluating (TParserFormulaKVT::GetCodUF). Documents count by the date the EFD books them (entries
// by their entry date, exits by their issue date), cancelled ones never.
//   ICMSSAIDAS()      ICMS of the exits' fiscal items           ICMSENTRADAS()  ICMS of the entries'
//   IPISAIDAS()       IPI of the exits' fiscal items            IPIENTRADAS()   IPI of the entries'
//   STSAIDASUF()      ICMS-ST of the exits to the state (the state of the exit's city, else of its
//                     party's city: an exit read from an EFD file has no city of its own)
//   DIFALSAIDASUF()   ICMS of the destination state of the exits to it (the note's DIFAL: the
//                     header's, else the C101's of its C100 complement)
//   FCPSAIDASUF()     poverty fund of the destination state of the exits to it (the same way)
//   DIFALREMETENTEUF() on the company's own state, the sender's share of the DIFAL of the exits to
//                     other states (vICMSUFRemet, 2016 to 2018); 0 on the other states
//   AJUSTESE111(n)    E111 adjustments of the reference whose code has nature n (its 4th character:
//                     0 other debits, 1 credit reversals, 2 other credits, 3 debit reversals,
//                     4 deductions, 5 special debits)
//   AJUSTESE220(n)    the same of the state's E220 adjustments
//   AJUSTESE530(n)    E530 adjustments of the reference of kind n (0 debit, 1 credit)
//   ANTERIOR(q, c)    field c of quadro q of the previous month's SPED ICMS worksheet (0 without one)
//   ANTERIORUF(q, c)  the same of the state's row of the per-state worksheet
//   IPIANTERIOR(c)    field c of the previous month's monthly IPI worksheet
//   MAIOR(a, b)       the greater value                         MENOR(a, b)     the smaller

namespace escrita {

// Registers the functions above in the formula registry (once per process; later calls do nothing).
void RegistraFuncoesFormulaApuracao();

}  // namespace escrita
