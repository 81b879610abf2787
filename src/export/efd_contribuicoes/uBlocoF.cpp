// The writer of block F of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoF.h"

#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoF_ {

int Inteiro(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f && !f->AsVariant().IsNull() ? f->AsInteger() : 0;
}

std::string Texto(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f ? Trim(f->AsString()) : std::string();
}

Currency Valor(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f ? f->AsCurrency() : Currency();
}

}  // namespace uBlocoF_

TBlocoF::TBlocoF(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
  SetTipoRegistro("F");
  Cria();
}

TBlocoF::~TBlocoF() { DestroyCollection(); }

void TBlocoF::Cria() { FListaF010 = std::make_unique<TListaObjetos>(); }

void TBlocoF::DestroyCollection() { FListaF010.reset(); }

void TBlocoF::LimpaColecao() {
  DestroyCollection();
  Cria();
}

TBlocoF_RegF010& TBlocoF::F010(const std::string& prCNPJ) {
  int i = FListaF010->IndexOf(prCNPJ);
  if (i < 0) {
    auto r = std::make_unique<TBlocoF_RegF010>();
    r->CNPJ = prCNPJ;
    FListaF010->AddObject(prCNPJ, std::move(r));
    i = FListaF010->IndexOf(prCNPJ);
  }
  return *FListaF010->Objeto<TBlocoF_RegF010>(i);
}

void TBlocoF::SetDadosF600(TDAOFactory& prDaoLanc) {
  namespace n = uBlocoF_;
  const int wRecPIS = n::Inteiro(prDaoLanc, "BDCODRECPIS");
  const int wRecCOF = n::Inteiro(prDaoLanc, "BDCODRECCOFINS");
  if (wRecPIS == 0 && wRecCOF == 0) return;
  const std::string wCNPJ = SoNumeros(n::Texto(prDaoLanc, "BDCGCTER"));
  if (wCNPJ.size() != 14) return;
  TBlocoF_RegF010& wEstab = F010(SoNumeros(n::Texto(prDaoLanc, "BDCNPJEMP")));
  const std::string wNatRet = n::Texto(prDaoLanc, "BDIND_NAT_RET");
  const TDateTime wData = prDaoLanc.FindField("BDDATAEMISSAO") ? prDaoLanc.FN("BDDATAEMISSAO").AsDateTime() : TDateTime();
  const int wIndDec = prDaoLanc.FindField("BDTIPLAN") ? n::Inteiro(prDaoLanc, "BDTIPLAN") : n::Inteiro(prDaoLanc, "BDIND_OPER");
  const Currency wBase = n::Valor(prDaoLanc, "BDVLRCONTAB");
  const Currency wPIS = n::Valor(prDaoLanc, "BDVLRPIS");
  const Currency wCOF = n::Valor(prDaoLanc, "BDVLRCOFINS");
  // One record per nature, date, participant, revenue code and declarant, added up.
  auto Acumula = [&](const std::string& prParte, int prCodRec, Currency prRet, Currency prRetPIS, Currency prRetCOF) {
    const std::string wChave = wNatRet + "|" + FloatToStr(wData.Value) + "|" + wCNPJ + "|" + IntToStr(prCodRec) + "|" +
                               IntToStr(wIndDec) + "|" + prParte;
    int i = wEstab.Reg_F600.IndexOf(wChave);
    if (i < 0) {
      auto r = std::make_unique<TBlocoF_RegF600>();
      r->IND_NAT_RET = wNatRet;
      r->DT_RET = wData;
      r->COD_REC = IntToStr(prCodRec);
      r->CNPJ = wCNPJ;
      r->IND_DEC = wIndDec;
      wEstab.Reg_F600.AddObject(wChave, std::move(r));
      i = wEstab.Reg_F600.IndexOf(wChave);
    }
    auto* r = wEstab.Reg_F600.Objeto<TBlocoF_RegF600>(i);
    r->VL_BC_RET += wBase;
    r->VL_RET += prRet;
    r->VL_RET_PIS += prRetPIS;
    r->VL_RET_COFINS += prRetCOF;
  };
  if (wRecPIS == wRecCOF) {
    Acumula("", wRecPIS, wPIS + wCOF, wPIS, wCOF);
  } else {
    if (wRecPIS != 0) Acumula("PIS", wRecPIS, wPIS, wPIS, Currency());
    if (wRecCOF != 0) Acumula("COFINS", wRecCOF, wCOF, Currency(), wCOF);
  }
  if (auto* b1 = dynamic_cast<TBloco1*>(FBloco1)) {
    if (wPIS > Currency()) b1->AddRetencao(true, wNatRet, wData, wPIS);
    if (wCOF > Currency()) b1->AddRetencao(false, wNatRet, wData, wCOF);
  }
}

void TBlocoF::SetReg1010(TDAOFactory& prDao) {
  if (auto* b1 = dynamic_cast<TBloco1*>(FBloco1)) b1->SetReg1010(prDao);
}

void TBlocoF::SetReg1020(TDAOFactory& prDao) {
  if (auto* b1 = dynamic_cast<TBloco1*>(FBloco1)) b1->SetReg1020(prDao);
}

TCOD_CCUS* TBlocoF::fGuardaCODCCUS(TDAOFactory& prDaoBens) {
  static const char* const cAreas[] = {"Área operacional", "Área administrativa", "Área produtiva",
                                       "Área de apoio à produção", "Área administrativa - indústria"};
  auto w = std::make_unique<TCOD_CCUS>();
  w->DT_ALT = FDaoAgregado ? FDaoAgregado->FDataIni : TDateTime();
  const std::string wCodigo = uBlocoF_::Texto(prDaoBens, "COD_CCUS");
  int wNumero = 0;
  if (!wCodigo.empty() && wCodigo[0] == 'i') {
    TryStrToInt(wCodigo.substr(1), wNumero);
    w->CCUS_DoSPEDICMS = true;
    if (wNumero >= 1 && wNumero <= 5) w->CCUS = cAreas[wNumero - 1];
  } else {
    TryStrToInt(wCodigo, wNumero);
  }
  w->COD_CCUS = wNumero;
  w->CODEMP = FDaoAgregado ? FDaoAgregado->GetCodEmpAtual() : 0;
  if (!FDaoAgregado) return nullptr;
  TCOD_CCUS* wGuardado = w.get();
  // A centre answered back (code 0 or already collected) is not the collector's: it goes here.
  if (FDaoAgregado->FListaCodigos->AddCOD_CCUS(std::move(w))) return nullptr;
  return wGuardado;
}

}  // namespace escrita::contribuicoes
