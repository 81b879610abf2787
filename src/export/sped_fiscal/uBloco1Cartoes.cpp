// Block 1: card and payment-institution totals (1600, 1601) and the fiscal documents used (1700, 1710).

#include <map>
#include <memory>

#include "export/sped_fiscal/uBloco1.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBloco1Cartoes_ {


// IND_AP: the sub-assessment code with two digits.
std::string IndAp(TDAOFactory& prDao) { return PadLeft(Trim(prDao.FN("BDCODSUBAPU").AsString()), 2, '0'); }
// The values of a line: the first ones given, then the amount columns of the current row.
std::vector<arquivo::TValorCampo> Valores(TDAOFactory& prDao, std::vector<arquivo::TValorCampo> prValores,
                                          const std::vector<const char*>& prColunas) {
  for (const char* c : prColunas) prValores.emplace_back(prDao.FN(c));
  return prValores;
}

}  // namespace uBloco1Cartoes_

using namespace uBloco1Cartoes_;

void TBloco1::GetREG1600() {
  TDAOFactory* w = FDaoPrivado->GetDao1600();
  // From 2022 the totals go in 1601.
  if (w->IsEmpty() || YearOf(FDaoPrivado->GetDataIni()) >= 2022) return;
  for (w->First(); !w->Eof(); w->Next()) {
    std::string wPart;
    if (!w->FN("BDCODTER").IsNull()) {
      FGuardaCodigos->SetSearchParticipante(w->FN("BDCODTER").AsInteger(), 0);
      wPart = SetTiraPaip(getCodParticipanteExp(*w, "BDCGCTER", "BDIETER"));
    }
    Escreve(efd_icms_ipi::c1600, {wPart, w->FN("BDVLRCREDITO"), w->FN("BDVLRDEBITO")});
    AddReg1010("1600");
  }
}

void TBloco1::GetREG1601() {
  TDAOFactory* w = FDaoPrivado->GetDao1601();
  if (w->IsEmpty()) return;
  // The participants of the rows (institution and intermediary) with their data, so that both are
  // written as 0150 writes them, by the file's participant-code mode.
  const int wEmp = FDaoPrivado->GetCodEmp();
  TTextoSQL q("SELECT ter.BDCODTER, ter.BDCGCTER, ter.BDIETER, TerEmp.BDCODIGOARQUIVO FROM VW_TTERCEIRO_SIMPLES ter");
  q << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(wEmp, DateToRef(FDaoPrivado->GetDataIni()), "ter")
    << " WHERE ter.BDCODTER IN (SELECT c.BDCODPARIP FROM OKA_EMP_TMOVOPECARTAO1601 c WHERE c.BDCODEMP = " << wEmp
    << " UNION SELECT c.BDCODPARIT FROM OKA_EMP_TMOVOPECARTAO1601 c WHERE c.BDCODEMP = " << wEmp << ")";
  std::unique_ptr<TDAOFactory> wTer(TSQLMGR::CreateMgr(nullptr));
  wTer->CommandText(q.Texto());
  std::map<int, std::string> wCodigos;
  for (wTer->First(); !wTer->Eof(); wTer->Next())
    wCodigos[wTer->FN("BDCODTER").AsInteger()] = SetTiraPaip(getCodParticipanteExp(*wTer, "BDCGCTER", "BDIETER"));
  auto Participante = [&](TField& prCampo) -> std::string {
    if (prCampo.IsNull()) return std::string();
    const int wCod = prCampo.AsInteger();
    FGuardaCodigos->SetSearchParticipante(wCod, 0);
    auto it = wCodigos.find(wCod);
    return it == wCodigos.end() ? IntToStr(wCod) : it->second;
  };
  for (w->First(); !w->Eof(); w->Next()) {
    Escreve(efd_icms_ipi::c1601, {Participante(w->FN("BDCODPARIP")), Participante(w->FN("BDCODPARIT")), w->FN("BDVLRVENDAS"),
                                  w->FN("BDVLRSERVICO"), w->FN("BDVLRTOTAL")});
    AddReg1010("1601");
  }
}

void TBloco1::GetREG1200() {
  FDaoPrivado->SetDao1200();
  TDAOFactory* w = FDaoPrivado->GetDao1200();
  TDAOFactory* u = FDaoPrivado->GetDao1210();
  for (w->First(); !w->Eof(); w->Next()) {
    Escreve(efd_icms_ipi::c1200, Valores(*w, {arquivo::Texto(w->FN("BDCODAJUPAD"))},
                            {"BDVLRPERANT", "BDVLRAPROPMES", "BDVLRRECTRANSF", "BDVLRUTILPER", "BDVLRPERSEG"}));
    AddReg1010("1200");
    // Its uses, of whatever period.
    const std::string wEmp = w->FN("BDCODEMP").AsString();
    const std::string wChave = w->FN("BDCHAVE").AsString();
    if (!u->SearchKey("BDCODEMP;BDCHAVE", {w->FN("BDCODEMP").AsVariant(), w->FN("BDCHAVE").AsVariant()})) continue;
    for (; !u->Eof() && u->FN("BDCODEMP").AsString() == wEmp && u->FN("BDCHAVE").AsString() == wChave; u->Next()) {
      Escreve(efd_icms_ipi::c1210, {arquivo::Texto(u->FN("BDCODINFAD55")), arquivo::Texto(u->FN("BDNUMDOC")),
                                    u->FN("BDVLRCREDUTIL"), Trim(TiraTodosSinais(u->FN("BDCHAVENFE").AsString()))});
      AddReg1010("1210");
    }
  }
}

void TBloco1::GetREG1250() {
  FDaoPrivado->SetDao1250();
  TDAOFactory* w = FDaoPrivado->GetDao1250();
  if (w->IsEmpty()) return;
  const std::vector<const char*> wCampos{"BDVALORCAMPO1", "BDVALORCAMPO2", "BDVALORCAMPO3", "BDVALORCAMPO4",
                                         "BDVALORCAMPO5"};
  w->First();
  Escreve(efd_icms_ipi::c1250, Valores(*w, {}, wCampos));
  AddReg1010("1250");
  // The motives only under the period's totals.
  FDaoPrivado->SetDao1255();
  TDAOFactory* m = FDaoPrivado->GetDao1255();
  for (m->First(); !m->Eof(); m->Next()) {
    Escreve(efd_icms_ipi::c1255, Valores(*m, {arquivo::Texto(m->FN("BDCODAJUR"))}, wCampos));
    AddReg1010("1255");
  }
}

void TBloco1::GetREG1400() {
  TDAOFactory* w = FDaoPrivado->GetDao1400();
  for (w->First(); !w->Eof(); w->Next()) {
    std::string wItem = arquivo::Texto(w->FN("BDCODEXPITEM1400"));
    if (wItem.empty()) {
      const std::string wSaida = Trim(w->FN("BDCODSAIDA").AsString());
      const int wProd = w->FN("BDCODPROD").IsNull() ? 0 : w->FN("BDCODPROD").AsInteger();
      if (!wSaida.empty() || wProd > 0) {
        FGuardaCodigos->SetSearchPro(wProd, wSaida, std::string());
        wItem = SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida);
      }
    }
    Escreve(efd_icms_ipi::c1400, {wItem, Trim(w->FN("BDCODIBGE").AsString()), w->FN("BDVALOR")});
    AddReg1010("1400");
  }
}

void TBloco1::GetRegIncentFiscais() {
  TDAOFactory* w60 = FDaoPrivado->GetDao1960();
  for (w60->First(); !w60->Eof(); w60->Next()) {
    Escreve(efd_icms_ipi::c1960, Valores(*w60, {IndAp(*w60)}, {"G1_01", "G1_02", "G1_03", "G1_04", "G1_05", "G1_06", "G1_07",
                                                   "G1_08", "G1_09", "G1_10", "G1_11"}));
    AddReg1010("1960");
  }
  TDAOFactory* w70 = FDaoPrivado->GetDao1970();
  TDAOFactory* w75 = FDaoPrivado->GetDao1975();
  for (w70->First(); !w70->Eof(); w70->Next()) {
    Escreve(efd_icms_ipi::c1970, Valores(*w70, {IndAp(*w70)}, {"G3_01", "G3_02", "G3_03", "G3_04", "G3_05", "G3_06", "G3_07",
                                                   "G3_T", "G3_08", "G3_09"}));
    // The import rates of the same sub-assessment, right under it.
    const std::string wSub = w70->FN("BDCODSUBAPU").AsString();
    for (w75->First(); !w75->Eof(); w75->Next())
      if (w75->FN("BDCODSUBAPU").AsString() == wSub)
        Escreve(efd_icms_ipi::c1975, Valores(*w75, {w75->FN("ALIQ_IMP_BASE")}, {"G3_10", "G3_11", "G3_12"}));
    AddReg1010("1970");
  }
  TDAOFactory* w80 = FDaoPrivado->GetDao1980();
  for (w80->First(); !w80->Eof(); w80->Next()) {
    Escreve(efd_icms_ipi::c1980, Valores(*w80, {IndAp(*w80)}, {"G4_01", "G4_02", "G4_03", "G4_04", "G4_05", "G4_06", "G4_07",
                                                   "G4_08", "G4_09", "G4_10", "G4_11", "G4_12"}));
    AddReg1010("1980");
  }
}

void TBloco1::GetREG1700() {
  FDaoPrivado->SetDaoDocUtiliz();
  TDAOFactory* w = FDaoPrivado->GetDAODocUtiliz();
  for (w->First(); !w->Eof(); w->Next()) {
    const std::string wDisp = Trim(w->FN("BDCODEXPORTAR").AsString());
    std::string wModelo = Trim(w->FN("BDMODELOSTR").AsString());
    if (wModelo.empty() && !w->FN("BDMODELO").IsNull()) wModelo = IntToStr(w->FN("BDMODELO").AsInteger());
    const std::string wIni = arquivo::Texto(w->FN("BDNUMDOCINI"));
    // A document without a last number is a range of itself.
    std::string wFim = arquivo::Texto(w->FN("BDNUMDOCFIM"));
    if (wFim.empty()) wFim = wIni;
    Escreve(efd_icms_ipi::c1700, {wDisp.empty() ? wDisp : PadLeft(wDisp, 2, '0'), wModelo.empty() ? wModelo : PadLeft(wModelo, 2, '0'),
                     arquivo::Texto(w->FN("BDSERIE")), arquivo::Texto(w->FN("BDSUBSERIE")), wIni, wFim,
                     arquivo::Texto(w->FN("BDAUTORIZ"))});
    AddReg1010("1700");
    if (TVerificaoNotasCanceladas::IsCancelada(w->FN("BDCODSITNF").AsInteger())) Escreve(efd_icms_ipi::c1710, {wIni, wFim});
  }
  FDaoPrivado->FreeDaoDocUtiliz();
}

}  // namespace escrita
