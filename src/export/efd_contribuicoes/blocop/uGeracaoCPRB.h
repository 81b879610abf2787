#pragma once
// Generation of the contribution on gross revenue (CPRB) of one company and reference month: the
// activities its branches' exits show (by product NCM, against the CPRB activity table and its
// exceptions), the fields of the configuration's branch (73) and activity (74) quadros per branch
// and activity, the other quadros' fields, the automatic reduction adjustment of an activity whose
// base turns negative and, in Reinf mode, the automatic R-2060 adjustments of the company's plan.
// Block P mode feeds the EFD Contribuições; Reinf mode the R-2060 event. One company and month is
// one transaction: a failure leaves the month as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {
class TConexaoBanco;
enum TTipoModApuracao : int;  // core/uYKTypes.h: tmaBlocoP, tmaReinf
}

namespace escrita::contribuicoes {

// Registers the block P functions of the formula language: VALFATATVBLOCOP, VALEXCATVBLOCOP,
// VALDESCATVBLOCOP, VALFRETEATVBLOCOP, VALDESPACESATVBLOCOP, FVALIPIATVBLOCOP/VALIPIATVBLOCOP,
// FVALSTATVBLOCOP/VALSTATVBLOCOP (NCM, TIPI code, nature codes...), VALAJUSTECPRB(NCM, TIPI, 0|1),
// VALFATATV(branch, activity, '03.01', 1), FAT() (the revenue formula of TFORMULAFAT) and TTVCR.
void RegistraFuncoesFormulaBlocoP();

struct TResultadoCPRB {
  int Atividades = 0;         // activities computed (branch and activity)
  int Campos = 0;             // field rows written
  int AjustesReducao = 0;     // automatic reduction adjustments of block P
  int AjustesR2060 = 0;       // automatic R-2060 adjustments (Reinf mode)
  double Contribuicao = 0;    // sum of the contribution fields of the activities
  std::vector<std::string> Avisos;  // informative texts of the 5 % and 95 % rules
};

// Generates the company's month (reference YYYYMM) in the mode, replacing what an earlier run of
// the same mode left. Raises Exception with one line (the reason first) when the company has no
// block P configuration or a formula or statement fails; nothing of the month is then changed.
TResultadoCPRB GeraCPRB(TConexaoBanco& prConexao, int prEmpresa, int prReferencia, TTipoModApuracao prModo);

// A row of the CPRB activity table (OKA_BASE_TTABATVCONPREV) as the generation reads it.
struct TAtividadeCPRB {
  int Ordem = 0;         // BDORDENATVPREV
  std::string Codigo;    // BDCODIGOATVPREV, eight digits
  Currency Aliquota;     // BDALIQPREV, percent
  int CodRec = 0;
  int64_t Tipi = 0;      // BDCODTIPI
  bool TipoNCMBens = true;  // the kind of the activity's NCM is empty or 5 (goods)
  std::string Classificacao;  // BDCLASSIFICACAO: the CNAE class a commerce company's activity begins with
  TDateTime Ini, Fim;
  bool TemFim = false;
};
// An NCM that never belongs to an activity while the activity (BDORDENATVPREV) is in force.
struct TExcecaoCPRB {
  int64_t NCM = 0;
  int Ordem = 0;
};

// The activity of a product on prDia (the last day of the month): its NCM, then ever shorter
// prefixes right-padded with zeros; an NCM of the exceptions met on the way gives none; "99999999"
// never matches itself; at the full NCM a different TIPI code is refused (in Reinf mode only for an
// activity of goods). nullptr: no activity.
const TAtividadeCPRB* AtividadeDoNCM(const std::vector<TAtividadeCPRB>& prTabela,
                                      const std::vector<TExcecaoCPRB>& prExcecoes, int64_t prNCM, int64_t prTipi,
                                      TTipoModApuracao prModo, TDateTime prDia);

// The attention text for a company obliged to the EFD-Reinf whose block P is generated (empty when
// none applies): prDataObrigacao is the date it must deliver the Reinf from as YYYYMMDD, 0 when none.
std::string AvisoObrigadaReinf(int prEmpresa, int prReferencia, int prDataObrigacao);

// The code of the activity that carries the revenue outside the activities of a branch above 95 %:
// "9999" and the first two digits of the rate (as the reference's relief factor scales it), padded.
std::string CodigoAtividadeAliquota(Currency prAliquota, int prReferencia);

}  // namespace escrita::contribuicoes
