/*
 * Proposes the accounting lines of entries, exits, services and Redução Z readings, and creates
 * the managers together with their cost-centre split managers. Each GetPreRateio runs the base
 * version, finds the main configuration from its own formula, totals its deductions and passes
 * everything to one shared routine. That routine puts the full value on one side and, on the
 * other, the net value and the deduction lines. The amounts, date and payment condition are read
 * from the manager's members, so they must be loaded before the call.
 */
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "platform/kvt/dao/Conexao.h"

#include <algorithm>

namespace escrita {

namespace uRatPorTipo {

// One deduction: its amount, the formula that finds its accounts and the type of that
// configuration. Formula is a borrowed pointer; the callers here pass string literals, which
// outlive the call.
struct TDeducao {
  Currency Valor;
  const char* Formula;
  TTipoOnlineNat Tipo;
};

}  // namespace uRatPorTipo

// Shared steps of the kinds: the main pair (validating only), the deduction lines on side prLado
// and the final check.
class TRateioPorTipo_YK {
public:
  // prLadoDeducoes has to be the side opposite prLadoValor for the totals to meet. With side D, a
  // value of 1000 and deductions of 6.50 and 30, it sets D 1000, C 963.50, C 6.50 and C 30, so
  // both sides total 1000. Without validation only the deduction lines are set.
  static void Propoe(TOKA_EMP_TMOVRATPADRAOMGR& prMgr, bool prValidar, const TConf_Online_Lista& prPrincipal,
                     char prLadoValor, Currency prValor, Currency prLiquido,
                     std::initializer_list<uRatPorTipo::TDeducao> prDeducoes, char prLadoDeducoes,
                     TDateTime prData) {
    if (prValidar) {
      const char wOutro = prLadoValor == 'D' ? 'C' : 'D';
      prMgr.SetLanPreRateio(prLadoValor, prPrincipal, prValor, prData, true);
      prMgr.SetLanPreRateio(wOutro, prPrincipal, prLiquido, prData, true);
    }
    for (const auto& d : prDeducoes) {
      // Skipped before the account lookup, so a deduction that is not in use needs no
      // configuration.
      if (d.Valor <= Currency()) continue;
      const TConf_Online_Lista c = d.Tipo == ttoDESC && prMgr.GetTipoIntImp().FTIPOINTDESCONTO == tiNotaCFOPDesc
                                       ? prMgr.GetContasNatureza(ttoDESCNAT, prMgr.GetCondPgto(), prData)
                                       : prMgr.GetContas(d.Formula, d.Tipo, prMgr.GetCondPgto(), prData);
      // The discount is the one deduction that may ignore its formula: under tiNotaCFOPDesc its
      // accounts were taken from the nature instead.
      prMgr.SetLanPreRateio(prLadoDeducoes, c, d.Valor, prData, prValidar);
    }
    // Comes last because the check needs the main pair and all deduction lines in place.
    if (prValidar) prMgr.ValidateOK();
  }
};

// The split manager is created with the new manager as owner, so it goes when the manager goes;
// the manager itself is tied to prOwner.
TOKA_EMP_TMOVRATENTMGR* TOKA_EMP_TMOVRATENTMGR::CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao) {
  auto* w = new TOKA_EMP_TMOVRATENTMGR(prOwner, prConexao);
  w->SetOKA_EMP_TMOVRATCCPADRAO(TOKA_EMP_TMOVRATCCENTMGR::CreateMgr(w));
  return w;
}

void TOKA_EMP_TMOVRATENTMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  const TConf_Online_Lista wEnt = GetContas("ENT", ttoLan, FCondPgto, FDataLan);
  // This sum and the list passed below must name the same members. A deduction present in only one
  // of them would leave the two sides apart by its amount. Funrural and royalties exist only for
  // entries and arrive through SetValoresProdutorRural, which must be called first.
  const Currency wDeducoes = FDESCONTO + FRETPIS + FRETCOFINS + FRETCS + FFUNRURAL + FROYALTIES + FRETIR + FRETISS + FRETINSS;
  TRateioPorTipo_YK::Propoe(*this, prValidarLancamento, wEnt, 'D', FVALCONT, FVALCONT - wDeducoes,
                            {{FDESCONTO, "ENTDESC", ttoDESC},
                             {FRETPIS, "ENTRETPIS", ttoRETPIS},
                             {FRETCOFINS, "ENTRETCOFINS", ttoRETCOF},
                             {FRETCS, "ENTRETCS", ttoRETCS},
                             {FFUNRURAL, "ENTRETFUNRURAL", ttoFUNRURAL},
                             {FROYALTIES, "ENTROYALTIES", ttoROYALTIES},
                             {FRETIR, "ENTRETIR", ttoRETIR},
                             {FRETISS, "ENTRETISS", ttoRETISS},
                             {FRETINSS, "ENTRETINSS", ttoRETINSS}},
                            'C', FDataLan);
}

TOKA_EMP_TMOVRATSAIMGR* TOKA_EMP_TMOVRATSAIMGR::CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao) {
  auto* w = new TOKA_EMP_TMOVRATSAIMGR(prOwner, prConexao);
  w->SetOKA_EMP_TMOVRATCCPADRAO(TOKA_EMP_TMOVRATCCSAIMGR::CreateMgr(w));
  return w;
}

// Mirror of the entries: the value goes to credit, the net and the deductions to debit, and there
// is no Funrural or royalties.
void TOKA_EMP_TMOVRATSAIMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  const TConf_Online_Lista wSai = GetContas("SAI", ttoLan, FCondPgto, FDataLan);
  const Currency wDeducoes = FDESCONTO + FRETPIS + FRETCOFINS + FRETCS + FRETIR + FRETISS + FRETINSS;
  TRateioPorTipo_YK::Propoe(*this, prValidarLancamento, wSai, 'C', FVALCONT, FVALCONT - wDeducoes,
                            {{FDESCONTO, "SAIDESC", ttoDESC},
                             {FRETPIS, "SAIRETPIS", ttoRETPIS},
                             {FRETCOFINS, "SAIRETCOFINS", ttoRETCOF},
                             {FRETCS, "SAIRETCS", ttoRETCS},
                             {FRETINSS, "SAIRETINSS", ttoRETINSS},
                             {FRETISS, "SAIRETISS", ttoRETISS},
                             {FRETIR, "SAIRETIR", ttoRETIR}},
                            'D', FDataLan);
}

TOKA_EMP_TMOVRATSERMGR* TOKA_EMP_TMOVRATSERMGR::CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao) {
  auto* w = new TOKA_EMP_TMOVRATSERMGR(prOwner, prConexao);
  // The split manager belongs to the caller's owner.
  w->SetOKA_EMP_TMOVRATCCPADRAO(TOKA_EMP_TMOVRATCCSERMGR::CreateMgr(prOwner));
  return w;
}

void TOKA_EMP_TMOVRATSERMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  // Services withhold income tax in FRETIRRF, set through SetRETIRRF, and not in the FRETIR used
  // by the other kinds.
  const Currency wDeducoes = FDESCONTO + FRETPIS + FRETCOFINS + FRETCS + FRETIRRF + FRETISS + FRETINSS;
  // FEmitido starts as true, so a taken service needs SetEmitidoLanSer(false) before this call;
  // otherwise it would be proposed with the sides and formulas of an issued one.
  if (FEmitido) {
    const TConf_Online_Lista c = GetContas("SEREMI", ttoLan, FCondPgto, FDataLan);
    TRateioPorTipo_YK::Propoe(*this, prValidarLancamento, c, 'C', FVALCONT, FVALCONT - wDeducoes,
                              {{FDESCONTO, "SEREMIDESC", ttoDESC},
                               {FRETPIS, "SEREMIRETPIS", ttoRETPIS},
                               {FRETCOFINS, "SEREMIRETCOFINS", ttoRETCOF},
                               {FRETCS, "SEREMIRETCS", ttoRETCS},
                               {FRETINSS, "SEREMIRET11INSS", ttoRETINSS},
                               {FRETISS, "SEREMIRETISS", ttoRETISS},
                               {FRETIRRF, "SEREMIRETIRRF", ttoRETIR}},
                              'D', FDataLan);
  } else {
    const TConf_Online_Lista c = GetContas("SERREC", ttoLan, FCondPgto, FDataLan);
    TRateioPorTipo_YK::Propoe(*this, prValidarLancamento, c, 'D', FVALCONT, FVALCONT - wDeducoes,
                              {{FDESCONTO, "SERRECDESC", ttoDESC},
                               {FRETPIS, "SERRECRETPIS", ttoRETPIS},
                               {FRETCOFINS, "SERRECCOFINS", ttoRETCOF},
                               {FRETCS, "SERRECRETCS", ttoRETCS},
                               {FRETINSS, "SERRECRET11INSS", ttoRETINSS},
                               {FRETISS, "SERRECRETISS", ttoRETISS},
                               {FRETIRRF, "SERRECRETIRRF", ttoRETIR}},
                              'C', FDataLan);
  }
}

void TOKA_EMP_TMOVRATREDZVARCFOPMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  // Redução Z readings are sales, so the main configuration comes from the same SAI formula as the
  // exits.
  const TConf_Online_Lista wSai = GetContas("SAI", ttoLan, FCondPgto, FDataLan);
  const Currency wDeducoes = FDESCONTO + FRETPIS + FRETCOFINS + FRETCS + FRETIR + FRETISS + FRETINSS;
  TRateioPorTipo_YK::Propoe(*this, prValidarLancamento, wSai, 'C', FVALCONT, FVALCONT - wDeducoes, {}, 'D', FDataLan);
}

// The same reading key is matched against BDCHAVELAN in one link table and bdCHAVECFOP in the
// other. The statements cover all per-CFOP lines of the reading and are only returned, not run.
std::vector<std::string> TOKA_EMP_TMOVRATREDZVARCFOPMGR::GetSQLDeletaTolOnline(int prCodEmp, int prChave) const {
  const std::string e = std::to_string(prCodEmp);
  const std::string k = std::to_string(prChave);
  return {"DELETE FROM TOL_OKA_EMP_TMOVRATREDZVARCFOP WHERE bdCODEMP = " + e + " AND BDCHAVELAN = " + k + ";",
          "DELETE FROM TOL_OKA_EMP_TREDZVARCFOP WHERE bdCODEMP = " + e + " AND bdCHAVECFOP = " + k + ";"};
}

// Looks only at the lines held in memory as removed; the database is not consulted.
bool TOKA_EMP_TMOVRATREDZVARCFOPMGR::LinhaExcluida(int prCodEmp, int prChave, int prOrdem) const {
  return std::any_of(FLinhasExcluidas.begin(), FLinhasExcluidas.end(), [&](const TOKA_EMP_TMOVRATPADRAO& l) {
    return l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && l.BDORDEM == prOrdem;
  });
}

// BDORDEMRAT is not compared, so one held line of the per-CFOP item is enough for true.
bool TOKA_EMP_TMOVRATREDZVARCFOPMGR::TemLinha(int prCodEmp, int prChave, int prOrdem) const {
  return std::any_of(FLinhas.begin(), FLinhas.end(), [&](const TOKA_EMP_TMOVRATPADRAO& l) {
    return l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && l.BDORDEM == prOrdem;
  });
}

}  // namespace escrita
