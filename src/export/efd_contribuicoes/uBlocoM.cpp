// The writer of block M of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoM.h"

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoM_ {

// A code rewritten as a number of prDigitos digits ("6" -> "06"); a text that is not a number stays
// as it is.
std::string Numero(const std::string& prTexto, int prDigitos) {
  const std::string w = Trim(prTexto);
  int wValor = 0;
  if (!TryStrToInt(w, wValor) || wValor < 0) return w;
  return PadLeft(IntToStr(wValor), prDigitos, '0');
}

}  // namespace uBlocoM_

TBlocoM::TBlocoM(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
  SetTipoRegistro("M");
  Cria();
}

TBlocoM::~TBlocoM() { DestroyCollection(); }

void TBlocoM::Cria() {
  FListaM205 = std::make_unique<TListaObjetos>();
  FListaM400 = std::make_unique<TListaObjetos>();
  FListaM605 = std::make_unique<TListaObjetos>();
  FListaM800 = std::make_unique<TListaObjetos>();
}

void TBlocoM::DestroyCollection() {
  FListaM205.reset();
  FListaM400.reset();
  FListaM605.reset();
  FListaM800.reset();
}

void TBlocoM::LimpaColecao() {
  DestroyCollection();
  Cria();
}

void TBlocoM::SetDadosM205_605(TDAOFactory* prDao, TListaObjetos& prLista, bool prPIS) {
  if (!prDao) return;
  for (prDao->First(); !prDao->Eof(); prDao->Next()) {
    const Currency wValor = prDao->FN("bdValor").AsCurrency();
    if (wValor <= Currency()) continue;
    const std::string wCampo = prDao->FN("NUM_CAMPO").AsString();
    const std::string wCodRec = prDao->FN("COD_REC").AsString();
    const std::string wChave = wCampo + "|" + wCodRec;
    const int i = prLista.IndexOf(wChave);
    if (i >= 0) {
      if (prPIS) {
        auto* r = prLista.Objeto<TBlocoM_RegM205>(i);
        r->SetVL_DEBITO(r->VL_DEBITO + wValor);
      } else {
        auto* r = prLista.Objeto<TBlocoM_RegM605>(i);
        r->SetVL_DEBITO(r->VL_DEBITO + wValor);
      }
      continue;
    }
    if (prPIS) {
      auto r = std::make_unique<TBlocoM_RegM205>();
      r->SetNUM_CAMPO(wCampo);
      r->SetVL_DEBITO(wValor);
      r->SetCOD_REC(wCodRec);
      prLista.AddObject(wChave, std::move(r));
    } else {
      auto r = std::make_unique<TBlocoM_RegM605>();
      r->SetNUM_CAMPO(wCampo);
      r->SetVL_DEBITO(wValor);
      r->SetCOD_REC(wCodRec);
      prLista.AddObject(wChave, std::move(r));
    }
  }
}

void TBlocoM::SetDadosM205(TDaoM200& prDaoM200) { SetDadosM205_605(prDaoM200.GetDaoM205(), *FListaM205, true); }

void TBlocoM::SetDadosM605(TDaoM200& prDaoM200) { SetDadosM205_605(prDaoM200.GetDaoM605(), *FListaM605, false); }

void TBlocoM::SetDadosM400_800(const std::string& prCST, const std::string& prNATREC, Currency prAliq,
                               Currency prValorRegistro, bool prPIS) {
  std::string wCST = Trim(prCST);
  if (!wCST.empty()) wCST = uBlocoM_::Numero(wCST, 2);
  const bool wTomado = wCST == "04" || (wCST == "05" && prAliq == Currency()) || wCST == "06" || wCST == "07" ||
                       wCST == "08" || wCST == "09";
  if (!wTomado) return;
  TListaObjetos& wLista = prPIS ? *FListaM400 : *FListaM800;
  int i = wLista.IndexOf(wCST);
  if (i < 0) {
    if (prPIS) {
      auto r = std::make_unique<TBlocoM_RegM400>();
      r->CST_PIS = wCST;
      wLista.AddObject(wCST, std::move(r));
    } else {
      auto r = std::make_unique<TBlocoM_RegM800>();
      r->CST_COFINS = wCST;
      wLista.AddObject(wCST, std::move(r));
    }
    i = wLista.IndexOf(wCST);
  }
  TListaObjetos* wFilhos = nullptr;
  if (prPIS) {
    auto* r = wLista.Objeto<TBlocoM_RegM400>(i);
    r->VL_TOT_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
    wFilhos = &r->REG_M410;
  } else {
    auto* r = wLista.Objeto<TBlocoM_RegM800>(i);
    r->VL_TOT_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
    wFilhos = &r->REG_M810;
  }
  const std::string wNat0 = Trim(prNATREC);
  if (wNat0.empty()) return;
  const std::string wNat = uBlocoM_::Numero(wNat0, 3);
  int j = wFilhos->IndexOf(wNat);
  if (j < 0) {
    if (prPIS) {
      auto r = std::make_unique<TBlocoM_RegM410>();
      r->NAT_REC = wNat;
      wFilhos->AddObject(wNat, std::move(r));
    } else {
      auto r = std::make_unique<TBlocoM_RegM810>();
      r->NAT_REC = wNat;
      wFilhos->AddObject(wNat, std::move(r));
    }
    j = wFilhos->IndexOf(wNat);
  }
  if (prPIS) {
    auto* r = wFilhos->Objeto<TBlocoM_RegM410>(j);
    r->VL_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
  } else {
    auto* r = wFilhos->Objeto<TBlocoM_RegM810>(j);
    r->VL_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
  }
}

void TBlocoM::SetDadosM400(const std::string& prCST, const std::string& prNATREC, Currency prAliq,
                           Currency prValorRegistro) {
  SetDadosM400_800(prCST, prNATREC, prAliq, prValorRegistro, true);
}

void TBlocoM::SetDadosM800(const std::string& prCST, const std::string& prNATREC, Currency prAliq,
                           Currency prValorRegistro) {
  SetDadosM400_800(prCST, prNATREC, prAliq, prValorRegistro, false);
}

// The lines of the registers come with the writers of the assessment registers; until then the
// gathered holders stay for them and the run is told what is missing.
void TBlocoM::GetRegM205() {
  if (FListaM205->Count() == 0)
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Informativo("Não foi encontrado o imposto referente a PIS gerado em Baixas/Impostos (DARF) para o "
                         "registro M205.",
                         "Bloco M", true);
}

void TBlocoM::GetRegM400() {}

void TBlocoM::GetRegM605() {
  if (FListaM605->Count() == 0)
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Informativo("Não foi encontrado o imposto referente a COFINS gerado em Baixas/Impostos (DARF) para o "
                         "registro M605.",
                         "Bloco M", true);
}

void TBlocoM::GetRegM800() {}

void TBlocoM::ExportaRegistrosBlocoM(bool) {}

}  // namespace escrita::contribuicoes
