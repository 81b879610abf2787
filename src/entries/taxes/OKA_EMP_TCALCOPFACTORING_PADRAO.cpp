#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_PADRAO.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_EMP_TCADFACORINGMGR* TOKA_EMP_TCADFACORINGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCADFACORINGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADFACORING", prCad, false, false, "", "tbOKA_EMP_TCADFACORING"));
}

bool TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Inicializa() {
  FDaoCadFac = TOKA_EMP_TCADFACORINGMGR::CreateMgr(this, false);
  return TOKA_EMP_TCALCOPFACTORING_PADRAO::Inicializa();
}

void TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::AbreTela(TComponent*, const std::vector<TObject*>&) {}

void TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Show(TComponent* prSender) { AbreTela(prSender, {this}); }

std::string TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::TamString(const std::string& prCNPJ, int prPosIni, int prPosFim) {
  return Copy(Trim(prCNPJ), prPosIni, prPosFim);
}

bool TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Periodo_Terceiro_Valido(int prCodEmp, int prCodTer,
                                                                  const std::optional<std::string>& prMovDemais,
                                                                  const std::optional<int>& prMovSer,
                                                                  TDateTime prData) {
  FDaoCadFac->CommandText(
      "select FAC.*, TER.BDCGCTER from OKA_EMP_TCADFACORING FAC left join TTERCEIRO TER on (TER.BDCODTER = "
      "FAC.BDCODTER) where FAC.BDCODEMP = " + std::to_string(prCodEmp));
  if (FDaoCadFac->IsEmpty()) return false;
  const Variant wCNPJTer = Conexao().ValorSQL(" SELECT BDCGCTER FROM TTERCEIRO WHERE BDCODTER = " + std::to_string(prCodTer));
  const std::string wRaizTer = TamString(wCNPJTer.IsNull() ? std::string() : wCNPJTer.AsString(), 1, 10);
  const int wData = static_cast<int>(prData.Value);
  for (FDaoCadFac->First(); !FDaoCadFac->Eof(); FDaoCadFac->Next()) {
    const TDateTime wFim = FDaoCadFac->GetDATAFIM();
    const bool wDataOk = static_cast<int>(FDaoCadFac->GetDATAINI().Value) <= wData &&
                         (wFim.IsEmpty() || static_cast<int>(wFim.Value) >= wData);
    if (!wDataOk) continue;
    const bool wTerOk = FDaoCadFac->GetAGRUPARCNPJ()
                            ? TamString(FDaoCadFac->FieldByName("BDCGCTER").AsString(), 1, 10) == wRaizTer
                            : FDaoCadFac->GetCODTER() == prCodTer;
    if (!wTerOk) continue;
    const int wMov = FDaoCadFac->GetMOVIMENTO();
    bool wMovOk = false;
    if (prMovDemais) {
      const std::string wTexto = Trim(*prMovDemais);
      const std::string wTextoMov = std::to_string(wMov);
      wMovOk = wMov == 2 || wTexto == wTextoMov || (wTexto > wTextoMov && wMov == 1);
    } else if (prMovSer) {
      wMovOk = wMov == 2 || (wMov == 0 && *prMovSer == 1) || (wMov != 0 && *prMovSer == 0);
    }
    if (wMovOk) return true;
  }
  return false;
}

Currency TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::Valor_IOF(Currency prVlrContab) {
  const Currency wPercentual = FDaoCadFac->GetPERCENTUAL();
  if (FDaoCadFac->GetIOF() > 2) return wPercentual;
  return wPercentual * prVlrContab / Currency(100);
}

}  // namespace escrita
