// The writer of block M of the EFD Contribuições file: the framing and the in-memory path (the
// stored path is in uBlocoMArmazenado.cpp).

#include "export/efd_contribuicoes/uBlocoM.h"

#include <algorithm>

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoM_ {

// A code rewritten as a number of prDigitos digits ("6" -> "06"); a text that is not a number
// raises EConvertError.
std::string Numero(const std::string& prTexto, int prDigitos) {
  const std::string w = Trim(prTexto);
  int wValor = 0;
  if (!TryStrToInt(w, wValor)) throw EConvertError("'" + w + "' não é um valor inteiro válido");
  return PadLeft(IntToStr(wValor), prDigitos, '0');
}

// The fields of a zero M200 or M600, each written "0" (the contribution the in-memory path does
// not assess).
const std::vector<arquivo::TValorCampo>& CamposZerados() {
  static const std::vector<arquivo::TValorCampo> cZerados(std::size(registros::cCamposContribuicao),
                                                          arquivo::TValorCampo("0"));
  return cZerados;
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
  TBlocoMemory::DestroyCollection();
  FListaM205.reset();
  FListaM400.reset();
  FListaM605.reset();
  FListaM800.reset();
}

void TBlocoM::LimpaColecao() {
  TBlocoMemory::LimpaColecao();
  FApuracaoArmazenada = false;
  FReceitasSemNatureza.clear();
}

// ---- framing -------------------------------------------------------------------------------------

void TBlocoM::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  // The block has data when it has a line: in the in-memory path an M205, M400, M600, M605 or M800
  // (the only lines it writes), in the stored path any register copied.
  const bool wComDados = FListaBlocoPrinc->Count() > 0;
  prListaPrincipal.Add(FContaRegistros->LinhaAbertura("M001", wComDados));
  // The zero M200 stands for the contribution the in-memory path does not assess; a stored
  // assessment (the original or a rectifying one alone) brings its own M200.
  if (wComDados && !FApuracaoArmazenada) AddLinha(prListaPrincipal, registros::cM200, uBlocoM_::CamposZerados());
  prListaPrincipal.AddStrings(*FListaBlocoPrinc);
  prListaPrincipal.Add(FContaRegistros->LinhaEncerramento("M990"));
}

// ---- payable contribution from the DARF guides -----------------------------------------------------

void TBlocoM::SetDadosM205_605(TDAOFactory* prDao, TListaObjetos& prLista, bool prPIS) {
  if (!prDao) return;
  for (prDao->First(); !prDao->Eof(); prDao->Next()) {
    const Currency wValor = prDao->FN("bdValor").AsCurrency();
    if (wValor <= Currency()) continue;
    const std::string wCampo = prDao->FN("NUM_CAMPO").AsString();
    const std::string wCodRec = prDao->FN("COD_REC").AsString();
    const std::string wChave = wCampo + "." + wCodRec;
    int i = prLista.IndexOf(wChave);
    if (i < 0) {
      std::unique_ptr<TObject> r;
      if (prPIS) {
        auto w = std::make_unique<TBlocoM_RegM205>();
        w->SetNUM_CAMPO(wCampo);
        w->SetCOD_REC(wCodRec);
        r = std::move(w);
      } else {
        auto w = std::make_unique<TBlocoM_RegM605>();
        w->SetNUM_CAMPO(wCampo);
        w->SetCOD_REC(wCodRec);
        r = std::move(w);
      }
      prLista.AddObject(wChave, std::move(r));
      i = prLista.IndexOf(wChave);
    }
    // Of several rows of one key the last one holds (the value is set, not added).
    if (prPIS)
      prLista.Objeto<TBlocoM_RegM205>(i)->SetVL_DEBITO(wValor);
    else
      prLista.Objeto<TBlocoM_RegM605>(i)->SetVL_DEBITO(wValor);
  }
}

void TBlocoM::SetDadosM205(TDaoM200& prDaoM200) { SetDadosM205_605(prDaoM200.GetDaoM205(), *FListaM205, true); }

void TBlocoM::SetDadosM605(TDaoM200& prDaoM200) { SetDadosM205_605(prDaoM200.GetDaoM605(), *FListaM605, false); }

void TBlocoM::GetRegM600() { AddLinha(registros::cM600, uBlocoM_::CamposZerados()); }

void TBlocoM::InformaGuiasAusentes(bool prPIS) {
  TInconsistencias_KVT* l = Inconsistencias();
  if (!l) return;
  if (prPIS)
    l->Add_Informativo("Não foi encontrado o imposto referente a PIS gerado em Baixas/Impostos e portanto não será "
                       "exportado o registro M205",
                       "Registro M205 - PIS a recolher", true);
  else
    l->Add_Informativo("Não foi encontrado o imposto referente a Cofins gerado em Baixas/Impostos e portanto não "
                       "será exportado o registro M605",
                       "Registro M605 - Cofins a recolher", true);
}

void TBlocoM::GetRegM205_605(TListaObjetos& prLista, bool prPIS) {
  if (!prPIS && prLista.Count() > 0) GetRegM600();
  if (prLista.Count() == 0) InformaGuiasAusentes(prPIS);
  const arquivo::TRegistro& wReg = prPIS ? registros::cM205 : registros::cM605;
  for (int i = 0; i < prLista.Count(); ++i) {
    std::string wCampo, wCodRec;
    Currency wDebito;
    if (prPIS) {
      const auto* r = prLista.Objeto<TBlocoM_RegM205>(i);
      wCampo = r->NUM_CAMPO, wCodRec = r->COD_REC, wDebito = r->VL_DEBITO;
    } else {
      const auto* r = prLista.Objeto<TBlocoM_RegM605>(i);
      wCampo = r->NUM_CAMPO, wCodRec = r->COD_REC, wDebito = r->VL_DEBITO;
    }
    if (wDebito == Currency()) continue;
    AddLinha(wReg, {wCampo, wCodRec, wDebito});
  }
}

void TBlocoM::GetRegM205() { GetRegM205_605(*FListaM205, true); }

void TBlocoM::GetRegM605() { GetRegM205_605(*FListaM605, false); }

// ---- revenue without contribution ------------------------------------------------------------------

void TBlocoM::SetDadosM400_800(const std::string& prCST, const std::string& prNATREC, Currency prAliq,
                               Currency prValorRegistro, bool prPIS) {
  if (Trim(prCST).empty()) return;
  const std::string wCST = uBlocoM_::Numero(prCST, 2);
  const bool wTomado = wCST == "04" || (wCST == "05" && prAliq == Currency()) || wCST == "06" || wCST == "07" ||
                       wCST == "08" || wCST == "09";
  if (!wTomado) return;
  const std::string wNat0 = Trim(prNATREC);
  const std::string wNat = wNat0.empty() ? std::string() : uBlocoM_::Numero(wNat0, 3);
  TListaObjetos& wLista = prPIS ? *FListaM400 : *FListaM800;
  int i = wLista.IndexOf(wCST);
  if (i < 0) {
    if (prPIS)
      wLista.AddObject(wCST, std::make_unique<TBlocoM_RegM400>());
    else
      wLista.AddObject(wCST, std::make_unique<TBlocoM_RegM800>());
    i = wLista.IndexOf(wCST);
  }
  TListaObjetos* wFilhos = nullptr;
  if (prPIS) {
    auto* r = wLista.Objeto<TBlocoM_RegM400>(i);
    r->CST_PIS = wCST;
    r->VL_TOT_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
    wFilhos = &r->REG_M410;
  } else {
    auto* r = wLista.Objeto<TBlocoM_RegM800>(i);
    r->CST_COFINS = wCST;
    r->VL_TOT_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
    wFilhos = &r->REG_M810;
  }
  if (wNat.empty()) return;
  int j = wFilhos->IndexOf(wNat);
  if (j < 0) {
    if (prPIS)
      wFilhos->AddObject(wNat, std::make_unique<TBlocoM_RegM410>());
    else
      wFilhos->AddObject(wNat, std::make_unique<TBlocoM_RegM810>());
    j = wFilhos->IndexOf(wNat);
  }
  if (prPIS) {
    auto* r = wFilhos->Objeto<TBlocoM_RegM410>(j);
    r->NAT_REC = wNat;
    r->VL_REC += prValorRegistro;
    r->COD_CTA.clear();
    r->DESC_COMPL.clear();
  } else {
    auto* r = wFilhos->Objeto<TBlocoM_RegM810>(j);
    r->NAT_REC = wNat;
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

void TBlocoM::GetRegM400_800(TListaObjetos& prLista, bool prPIS) {
  const arquivo::TRegistro& wReg = prPIS ? registros::cM400 : registros::cM800;
  const arquivo::TRegistro& wRegFilho = prPIS ? registros::cM410 : registros::cM810;
  for (int i = 0; i < prLista.Count(); ++i) {
    const TListaObjetos* wFilhos = nullptr;
    if (prPIS) {
      const auto* r = prLista.Objeto<TBlocoM_RegM400>(i);
      AddLinha(wReg, {r->CST_PIS, r->VL_TOT_REC, r->COD_CTA, r->DESC_COMPL});
      wFilhos = &r->REG_M410;
    } else {
      const auto* r = prLista.Objeto<TBlocoM_RegM800>(i);
      AddLinha(wReg, {r->CST_COFINS, r->VL_TOT_REC, r->COD_CTA, r->DESC_COMPL});
      wFilhos = &r->REG_M810;
    }
    // A revenue read without nature has no M410/M810 of its own: the validator requires them to add up
    // to their M400/M800, so the file is refused; the assessment names the products to mend.
    Currency wFilhosTotal;
    for (int j = 0; j < wFilhos->Count(); ++j)
      wFilhosTotal += prPIS ? wFilhos->Objeto<TBlocoM_RegM410>(j)->VL_REC : wFilhos->Objeto<TBlocoM_RegM810>(j)->VL_REC;
    const std::string wCST =
        prPIS ? prLista.Objeto<TBlocoM_RegM400>(i)->CST_PIS : prLista.Objeto<TBlocoM_RegM800>(i)->CST_COFINS;
    if (!(wFilhosTotal == (prPIS ? prLista.Objeto<TBlocoM_RegM400>(i)->VL_TOT_REC
                                 : prLista.Objeto<TBlocoM_RegM800>(i)->VL_TOT_REC))) {
      std::string wEmpresas;
      for (int e : GetFilterEmp()) wEmpresas += (wEmpresas.empty() ? "" : ",") + IntToStr(e);
      const std::string l =
          "EFD Contribuições, " + FormatDateTime("mm/yyyy", GetDataIniBloco()) + ": receita sem contribuição (CST " +
          wCST + ") sem natureza da receita, que os registros M410/M810 exigem, e o mês sem apuração armazenada; " +
          "execute \"escrita apurar pis-cofins --empresa " + wEmpresas + " --inicio " +
          FormatDateTime("yyyy-mm-dd", GetDataIniBloco()) + " --fim " + FormatDateTime("yyyy-mm-dd", GetDataFimBloco()) +
          "\", que nomeia os produtos sem natureza, e exporte; nenhum arquivo gravado.";
      if (std::find(FReceitasSemNatureza.begin(), FReceitasSemNatureza.end(), l) == FReceitasSemNatureza.end())
        FReceitasSemNatureza.push_back(l);
    }
    for (int j = 0; j < wFilhos->Count(); ++j) {
      if (prPIS) {
        const auto* f = wFilhos->Objeto<TBlocoM_RegM410>(j);
        AddLinha(wRegFilho, {f->NAT_REC, f->VL_REC, f->COD_CTA, f->DESC_COMPL});
      } else {
        const auto* f = wFilhos->Objeto<TBlocoM_RegM810>(j);
        AddLinha(wRegFilho, {f->NAT_REC, f->VL_REC, f->COD_CTA, f->DESC_COMPL});
      }
    }
  }
}

void TBlocoM::GetRegM400() { GetRegM400_800(*FListaM400, true); }

void TBlocoM::GetRegM800() { GetRegM400_800(*FListaM800, false); }

}  // namespace escrita::contribuicoes
