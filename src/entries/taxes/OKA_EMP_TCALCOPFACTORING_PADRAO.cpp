/*
 * Reads a company's factoring agreements to decide whether an entry counts as a factoring
 * operation and how much IOF it carries. The base calculation manager creates its own agreement
 * reader in Inicializa, and two calls share that reader's cursor: Periodo_Terceiro_Valido loads
 * the agreements and stops on the one that applies, then Valor_IOF computes from the row the
 * cursor stands on. That order matters, and Inicializa has to run before either. The remaining
 * code builds the table managers, lists agreements with readable captions and opens the
 * calculation screen of service entries.
 */
#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_PADRAO.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- agreements ---------------------------------------------------------------------------------

std::string TOKA_EMP_TCADFACORING::GetDescricaoMovimento(int prMovimento) {
  // The SQL in GetFACTORING spells these captions out again for the same codes; a new or renamed
  // movement has to change in both places, or the list and this method would disagree.
  switch (prMovimento) {
    case 0: return "Aquisição";
    case 1: return "Receita";
    case 2: return "Ambos";
    default: return std::string();
  }
}

std::string TOKA_EMP_TCADFACORING::GetDescricaoIOF(int prIOF) {
  // Valor_IOF relies on the split at 3 between percentages and amounts, so a percentage kind
  // appended after 5 would be taken there as an amount.
  switch (prIOF) {
    case 0: return "% Dia PJ";
    case 1: return "% Dia PF";
    case 2: return "% Dia Simples";
    case 3: return "R$ Dia PJ";
    case 4: return "R$ Dia PF";
    case 5: return "R$ Dia Simples";
    default: return std::string();
  }
}

TOKA_EMP_TCADFACORINGMGR* TOKA_EMP_TCADFACORINGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCADFACORINGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADFACORING", prCad, false, false, "", "tbOKA_EMP_TCADFACORING"));
}

TOKA_EMP_TCADFACORINGMGR* TOKA_EMP_TCADFACORINGMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TCADFACORING", prCad, false, false, "", "tbOKA_EMP_TCADFACORING");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TCADFACORINGMGR>(prOwner, l);
}

bool TOKA_EMP_TCADFACORINGMGR::Inicializa() { return TOKA_EMP_TCADFACORING::Inicializa(); }

int TOKA_EMP_TCADFACORINGMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  auto wServidor = std::make_unique<TYKMetodosClient>(&Conexao());
  return wServidor->GetChave_OKA_EMP_TCADFACORING(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TCADFACORINGMGR::GetFACTORING(const TTextoSQL& prWhere) {
  const int wReferencia = TAmbiente::GetReferenciaAtual();
  SetCompentencia(wReferencia);
  // The participant's name at the reference: its latest registered name up to it (one row per
  // agreement), else the registry's name.
  TTextoSQL w(
      "select FAC.BDCODEMP, FAC.BDORDEM, FAC.BDDATAINI, FAC.BDDATAFIM, FAC.BDCODTER, FAC.BDAGRUPARCNPJ, "
      "case FAC.BDMOVIMENTO when 0 then 'Aquisição' when 1 then 'Receita' when 2 then 'Ambos' end as BDMOVIMENTO, "
      "case FAC.BDIOF when 0 then '% Dia PJ' when 1 then '% Dia PF' when 2 then '% Dia Simples' "
      "when 3 then 'R$ Dia PJ' when 4 then 'R$ Dia PF' when 5 then 'R$ Dia Simples' end as BDIOF, "
      "FAC.BDPERCENTUAL, TER.BDCGCTER, "
      "coalesce((select first 1 R.BDNOMETER from TTERCEIRO_REF R where R.BDCODTER = TER.BDCODTER and "
      "R.BDREFEMP <= ");
  // With names registered at references 10, 20 and 30 and a current reference of 25, the
  // descending order and "first 1" pick the name of 20.
  w << wReferencia
    << " order by R.BDREFEMP desc), TER.BDNOMETER) as BDNOMETER "
       "from OKA_EMP_TCADFACORING FAC "
       "left join TTERCEIRO TER on (TER.BDCODTER = FAC.BDCODTER)";
  // The condition is appended as it comes, so a column found in both tables, such as BDCODTER,
  // needs its FAC or TER prefix.
  if (!prWhere.Vazio()) w << " where " << prWhere;
  CommandText(w.Texto(), eaOpen);
}

// ---- operation values ---------------------------------------------------------------------------

bool TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Inicializa() {
  // A lookup of the registry, not a detail posted with the operation.
  FDaoCadFac = TOKA_EMP_TCADFACORINGMGR::CreateMgr(this, false);
  RemoveAggregateDAO(FDaoCadFac);
  return TOKA_EMP_TCALCOPFACTORING_PADRAO::Inicializa();
}

void TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::AbreTela(TComponent*, const std::vector<TObject*>&) {}

// AbreTela is virtual: a derived manager opens its own screen here, with itself as the single
// object.
void TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Show(TComponent* prSender) { AbreTela(prSender, {this}); }

std::string TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::TamString(const std::string& prCNPJ, int prPosIni, int prPosFim) {
  // Copy counts from 1 and takes a length: with 1 and 10, "12.345.678/0001-95" gives "12.345.678",
  // the CNPJ root with its punctuation.
  return Copy(Trim(prCNPJ), prPosIni, prPosFim);
}

bool TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Periodo_Terceiro_Valido(int prCodEmp, int prCodTer,
                                                                  const std::optional<std::string>& prMovDemais,
                                                                  const std::optional<int>& prMovSer,
                                                                  TDateTime prData) {
  // BDCGCTER is joined in because a grouped agreement is compared by the CNPJ root of its own
  // participant, not by the participant's code.
  FDaoCadFac->CommandText(
      "select FAC.*, TER.BDCGCTER from OKA_EMP_TCADFACORING FAC left join TTERCEIRO TER on (TER.BDCODTER = "
      "FAC.BDCODTER) where FAC.BDCODEMP = " + std::to_string(prCodEmp));
  if (FDaoCadFac->IsEmpty()) return false;
  const Variant wCNPJTer = Conexao().ValorSQL(" SELECT BDCGCTER FROM TTERCEIRO WHERE BDCODTER = " + std::to_string(prCodTer));
  const std::string wRaizTer = TamString(wCNPJTer.IsNull() ? std::string() : wCNPJTer.AsString(), 1, 10);
  // Dates compare as whole days, so both ends of the period are included: an entry at 18:00 on the
  // last day still falls inside it.
  const int wData = static_cast<int>(prData.Value);
  for (FDaoCadFac->First(); !FDaoCadFac->Eof(); FDaoCadFac->Next()) {
    const TDateTime wFim = FDaoCadFac->GetDATAFIM();
    const bool wDataOk = static_cast<int>(FDaoCadFac->GetDATAINI().Value) <= wData &&
                         (wFim.IsEmpty() || static_cast<int>(wFim.Value) >= wData);
    if (!wDataOk) continue;
    // Two participants without CNPJ share no root: a grouped agreement needs one.
    const bool wTerOk = FDaoCadFac->GetAGRUPARCNPJ_Bool()
                            ? !wRaizTer.empty() &&
                                  TamString(FDaoCadFac->FieldByName("BDCGCTER").AsString(), 1, 10) == wRaizTer
                            : FDaoCadFac->GetCODTER() == prCodTer;
    if (!wTerOk) continue;
    const int wMov = FDaoCadFac->GetMOVIMENTO();
    bool wMovOk = false;
    if (prMovDemais) {
      const std::string wTexto = Trim(*prMovDemais);
      const std::string wTextoMov = std::to_string(wMov);
      // Movement 2 accepts any indicator. Otherwise the codes must be equal, except that a revenue
      // agreement (1) also takes higher indicators: "2" matches movement 1 but not movement 0. The
      // comparison is between texts, not numbers.
      wMovOk = wMov == 2 || wTexto == wTextoMov || (wTexto > wTextoMov && wMov == 1);
    } else if (prMovSer) {
      // The choice index runs opposite to the movement code: index 1 pairs with acquisition (0)
      // and index 0 with revenue (1).
      wMovOk = wMov == 2 || (wMov == 0 && *prMovSer == 1) || (wMov != 0 && *prMovSer == 0);
    }
    // Returning without moving the cursor is what lets Valor_IOF read the matching row; once the
    // loop has run out there is no agreement to compute from.
    if (wMovOk) return true;
  }
  return false;
}

Currency TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Valor_IOF(Currency prVlrContab) {
  const Currency wPercentual = FDaoCadFac->GetPERCENTUAL();
  // The kind read as unsigned: anything but 0 to 2 is an amount.
  if (static_cast<unsigned>(FDaoCadFac->GetIOF()) >= 3u) return wPercentual;
  // percentage x value / 100 in one step: raw(p) x raw(v) / (10000 x 100) raw units, halves to even.
  const __int128 wProduto = static_cast<__int128>(wPercentual.Raw()) * prVlrContab.Raw();
  // The product is held in 128 bits because two 64-bit operands can overflow 64. For 0.0082% of
  // 1,000.00 the raw figures are 82 and 10,000,000; their product, 820,000,000, over 1,000,000
  // gives 820 raw units, or 0.0820.
  const __int128 wDivisor = static_cast<__int128>(Currency::cScale) * 100;
  __int128 wQuociente = wProduto / wDivisor;
  const __int128 wResto = wProduto % wDivisor;
  const __int128 wResto2 = (wResto < 0 ? -wResto : wResto) * 2;
  // The division truncates toward zero, so the correction follows the sign of the product. On an
  // exact half, a quotient of 820 stays and 821 becomes 822.
  if (wResto2 > wDivisor || (wResto2 == wDivisor && (wQuociente % 2 != 0))) wQuociente += wProduto < 0 ? -1 : 1;
  return Currency::FromRaw(static_cast<int64_t>(wQuociente));
}

// ---- service entries ------------------------------------------------------------------------------

TOKA_EMP_TCALCOPFACTORING_SERMGR* TOKA_EMP_TCALCOPFACTORING_SERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCALCOPFACTORING_SERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCALCOPFACTORING_SER", prCad, false, false, "", "tbOKA_EMP_TCALCOPFACTORING_SER"));
}

TOKA_EMP_TCALCOPFACTORING_SERMGR* TOKA_EMP_TCALCOPFACTORING_SERMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l =
      LigacaoTabela("OKA_EMP_TCALCOPFACTORING_SER", prCad, false, false, "", "tbOKA_EMP_TCALCOPFACTORING_SER");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TCALCOPFACTORING_SERMGR>(prOwner, l);
}

bool TOKA_EMP_TCALCOPFACTORING_SERMGR::Inicializa() { return TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Inicializa(); }

void TOKA_EMP_TCALCOPFACTORING_SERMGR::AbreTela(TComponent* prSender, const std::vector<TObject*>& prObjetos) {
  TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::AbreTela(prSender, prObjetos);
  std::vector<TObjetoTela> wObjetos;
  for (TObject* o : prObjetos) {
    // The vector holds plain TObject pointers, so a run-time cast is needed to pick the
    // TObjetoTela constructor for components.
    if (auto* c = dynamic_cast<TComponent*>(o))
      wObjetos.emplace_back(c);
    else
      wObjetos.emplace_back(o);
  }
  TPackagesUtil::CarregaFormParamsObj("TfrCalcOPFactoring", prSender, wObjetos);
}

}  // namespace escrita
