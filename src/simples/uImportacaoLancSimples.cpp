#include "simples/uImportacaoLancSimples.h"

#include <vector>

#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "core/uOKA_BASE_TPLANOCONFSNDBMGR.h"

namespace escrita {

namespace uImportacaoLancSimples_int {

const char* const cTiposImposto[] = {"BDCODTIPOIMPPIS",     "BDCODTIPOIMPCOFINS", "BDCODTIPOIMPCSLL",
                                     "BDCODTIPOIMPICMS",    "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ",
                                     "BDCODTIPOIMPIPI",     "BDCODTIPOIMPISS"};

void Copia(TDAOFactory* prDe, TDAOFactory* prPara, const char* prCampo) {
  TField* f = prDe->FindField(prCampo);
  TField* t = prPara->FindField(prCampo);
  if (f && t) t->SetAsVariant(f->AsVariant());
}

}  // namespace uImportacaoLancSimples_int

using namespace uImportacaoLancSimples_int;

void TImportacaoLancSimples::SetDadosLinha(TDAOFactory* prItem, TDateTime prDataLan) {
  SetCodEmpLay(TDAOFactory::CampoInteiro(prItem, "BDCODEMP"_dao));
  SetChaveLay(TDAOFactory::CampoInteiro(prItem, "BDCHAVE"_dao));
  SetOrdemLay(TDAOFactory::CampoInteiro(prItem, "BDORDEM"_dao));
  SetChaveSNLay(1);
  TField* f = prItem->FindField("BDVLRCONTAB"_dao);
  SetVlrBaseLay(f ? f->AsCurrency().ToDouble() : 0.0);
  SetCodNatLay(TDAOFactory::CampoInteiro(prItem, "BDCODNAT"_dao));
  SetDataLan(prDataLan);
}

TTipoLancamentoYK TImportacaoLancSimples::TipoLancamento() const {
  if (dynamic_cast<TOKA_EMP_TMOVENTSNMGR*>(FDAOLancSimplesNacional)) return tlEntrada;
  if (dynamic_cast<TOKA_EMP_TMOVSAISNMGR*>(FDAOLancSimplesNacional)) return tlSaida;
  return tlServicoEmitido;
}

void TImportacaoLancSimples::SetRegistro(bool prExcluiExistente, bool prAlterGrid) {
  auto* m = FDAOLancSimplesNacional;
  if (!m) return;
  const int wAno = FDataLan.Value > 0 ? YearOf(FDataLan) : 0;
  m->AtualizaDaoSimplesNacionalExistentes(Variant(FCodEmpLay), TTextoSQL(), wAno);
  const TTipoLancamentoYK wTipo = TipoLancamento();

  if (prExcluiExistente && prAlterGrid) {
    if (FBeforeCodAtvM == 0 && FBeforeCodNat == 0) return;
    if (wTipo == tlEntrada || wTipo == tlSaida) {
      if (FCodNatLay == FBeforeCodNat) return;
    } else {
      const bool wAtvmMudou = FBeforeCodAtvM != 0 && FBeforeCodAtvM != FCodAtvMLay;
      if (!wAtvmMudou && (FBeforeCodNat == 0 || FBeforeCodNat == FCodNatLay)) return;
    }
  }

  if (prExcluiExistente) {
    while (m->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay)}))
      m->Delete();
  }

  if (FVlrBaseLay <= 0) return;
  if (!m->GetParametrizadoEnqFedSimplesNacional(FCodEmpLay, FCodNatLay, wTipo, FCodCidLay, FCodAtvMLay,
                                                FCODMUNATVMLay, FDataLan))
    return;
  if (wTipo == tlServicoEmitido)
    SetDadosSN_ConfAtivM();
  else
    SetDadosSN_ConfNatOpe(false);
}

bool TImportacaoLancSimples::BuscaAtividade(const std::string& prAtvm, int prBase) {
  auto* c = FDAOLancSimplesNacional->GetDAOConfAtivSNExistentes();
  if (!c || !c->Active()) return false;
  return c->SearchKey("BDCODCID;BDCODMUNATVM;BDCODBASESN", {Variant(FCodCidLay), Variant(prAtvm), Variant(prBase)});
}

bool TImportacaoLancSimples::BuscaNatureza(int prBase) {
  auto* c = FDAOLancSimplesNacional->GetDAOConfNatOpeSNExistentes();
  if (!c || !c->Active()) return false;
  return c->SearchKey("BDCODNAT;BDCODBASESN", {Variant(FCodNatLay), Variant(prBase)});
}

bool TImportacaoLancSimples::RetencaoPorAtividade(const std::string& prAtvm) {
  auto* m = FDAOLancSimplesNacional;
  std::vector<int> wBases;
  if (m->GetAnexoIII()) wBases.insert(wBases.end(), {11, 24, 39, 42});
  if (m->GetAnexoIV()) wBases.insert(wBases.end(), {14, 45});
  if (m->GetAnexoV()) wBases.push_back(17);
  if (m->GetAnexoVI()) wBases.push_back(27);
  for (int b : wBases)
    if (BuscaAtividade(prAtvm, b)) {
      GravaConfAtivM();
      return true;
    }
  return false;
}

void TImportacaoLancSimples::SetDadosSN_ConfAtivM() {
  auto* m = FDAOLancSimplesNacional;
  const bool wRetido = VlrRetISS > Currency(0.0);
  if (wRetido) {
    if (RetencaoPorAtividade(FCODMUNATVMLay)) return;
    if (RetencaoPorAtividade(ZeroEsquerdaAtvm(FCODMUNATVMLay))) return;
    std::vector<int> wBases;
    if (m->GetAnexoIII()) wBases.insert(wBases.end(), {11, 24, 39, 42});
    if (m->GetAnexoIV()) wBases.push_back(14);
    wBases.push_back(45);
    if (m->GetAnexoV()) wBases.push_back(17);
    if (m->GetAnexoVI()) wBases.push_back(27);
    for (int b : wBases)
      if (BuscaNatureza(b)) {
        SetDadosSN_ConfNatOpe(true);
        return;
      }
  }

  auto* wPlano = m->GetDAOPlanoConfSN();
  const bool wOutroMunicipio = FCodCidPresLay != 0 && FCodCidPresLay != FCodCidLay && wPlano && wPlano->Active() &&
                               !wPlano->IsEmpty() && wPlano->FieldByName("BDVRFBASESOUTMUN"_dao).AsBoolean();
  if (wOutroMunicipio) {
    std::vector<int> wBases;
    if (m->GetAnexoIII()) wBases.push_back(9);
    if (m->GetAnexoIV()) wBases.push_back(12);
    if (m->GetAnexoV()) wBases.push_back(15);
    if (m->GetAnexoVI()) wBases.push_back(25);
    for (int b : wBases)
      if (BuscaAtividade(FCODMUNATVMLay, b)) {
        GravaConfAtivM();
        return;
      }
    for (int b : {9, 12, 15, 25})
      if (BuscaNatureza(b)) {
        SetDadosSN_ConfNatOpe(true);
        return;
      }
  }

  auto* c = m->GetDAOConfAtivSNExistentes();
  if (c && c->Active() &&
      c->SearchKey("BDCODCID;BDCODATVM;BDPREPONDERANTE", {Variant(FCodCidLay), Variant(FCodAtvMLay), Variant("TRUE")})) {
    GravaConfAtivM();
    return;
  }
  SetDadosSN_ConfNatOpe(false);
}

void TImportacaoLancSimples::SetDadosSN_ConfNatOpe(bool prISSRet) {
  auto* c = FDAOLancSimplesNacional->GetDAOConfNatOpeSNExistentes();
  if (!c || !c->Active()) return;
  if (!prISSRet && !c->SearchKey("BDCODNAT;BDPREPONDERANTE", {Variant(FCodNatLay), Variant("TRUE")})) return;
  GravaConfNatOpe();
}

void TImportacaoLancSimples::IniciaLinha() {
  auto* m = FDAOLancSimplesNacional;
  m->Append();
  if (m->GetHugeFileForTpIntegracao() && m->FindField("BDSESSAO"_dao))
    m->FieldByName("BDSESSAO"_dao).SetAsInteger(m->GetSessaoImp());
  m->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
  m->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLay);
  m->FieldByName("BDORDEM"_dao).SetAsInteger(FOrdemLay);
  m->FieldByName("BDCHAVESN"_dao).SetAsInteger(FChaveSNLay);
  m->FieldByName("BDVLRBASE"_dao).SetAsCurrency(Currency(FVlrBaseLay));
}

void TImportacaoLancSimples::GravaConfAtivM() {
  auto* m = FDAOLancSimplesNacional;
  auto* c = m->GetDAOConfAtivSNExistentes();
  IniciaLinha();
  for (const char* f : {"BDCODCID", "BDCODATIVSIMPNAC", "BDCODBASESN", "BDCODCONFATVMSN", "BDCODPLANOCONFSN"})
    Copia(c, m, f);
  for (const char* f : cTiposImposto) Copia(c, m, f);
  TField* wMun = c->FindField("BDCODMUNATVM"_dao);
  if (wMun && !wMun->AsString().empty()) Copia(c, m, "BDCODATVM");
  m->Post();
}

void TImportacaoLancSimples::GravaConfNatOpe() {
  auto* m = FDAOLancSimplesNacional;
  auto* c = m->GetDAOConfNatOpeSNExistentes();
  IniciaLinha();
  m->FieldByName("BDCODNAT"_dao).SetAsInteger(FCodNatLay);
  for (const char* f : {"BDCODCONFSN", "BDCODATIVSIMPNAC", "BDCODBASESN", "BDCODPLANOCONFSN"}) Copia(c, m, f);
  for (const char* f : cTiposImposto) Copia(c, m, f);
  m->Post();
}

std::string TImportacaoLancSimples::ZeroEsquerdaAtvm(const std::string& prCODMUNATVM) {
  const auto p = prCODMUNATVM.find('.');
  if (p == 1 && prCODMUNATVM[0] != '0') return "0" + prCODMUNATVM;
  return prCODMUNATVM;
}

}  // namespace escrita
