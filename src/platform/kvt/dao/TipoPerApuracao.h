#pragma once
// The period kinds of an assessment.

namespace escrita {

// Period kinds of an assessment; the period code a worksheet stores is the kind plus one.
using TTipoPerApuracao = int;
enum : int {
  taSemanal,
  ta1_Decendio,
  ta2_Decendio,
  ta3_Decendio,
  ta1_Quinzena,
  ta2_Quinzena,
  taMensal,
  taTrimestral,
  taTrimestral_parcelado,
  taTrimestral_antecipado,
  taAnual,
  taIndefinido,
  taDiario,
  taSemestral,
  taDias_uteis
};

}  // namespace escrita
