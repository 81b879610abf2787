// The writer of block 1 of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBloco1.h"

#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBloco1_ {

std::string Texto(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f ? Trim(f->AsString()) : std::string();
}

TDateTime Data(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f ? f->AsDateTime() : TDateTime();
}

}  // namespace uBloco1_

TBloco1::TBloco1(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
  SetTipoRegistro("1");
  Cria();
}

TBloco1::~TBloco1() { DestroyCollection(); }

void TBloco1::Cria() {
  for (auto* l : {&FBloco1_Reg1010, &FBloco1_Reg1020, &FLista1100, &FLista1300, &FLista1500, &FLista1700, &FLista1800,
                  &FLista1809, &FLista1900})
    *l = std::make_unique<TListaObjetos>();
}

void TBloco1::DestroyCollection() {
  for (auto* l : {&FBloco1_Reg1010, &FBloco1_Reg1020, &FLista1100, &FLista1300, &FLista1500, &FLista1700, &FLista1800,
                  &FLista1809, &FLista1900})
    l->reset();
}

void TBloco1::LimpaColecao() {
  DestroyCollection();
  Cria();
}

void TBloco1::SetReg1010(TDAOFactory& prDao) {
  namespace n = uBloco1_;
  const std::string wProc = n::Texto(prDao, "BDNUMPROC");
  if (wProc.empty() || FBloco1_Reg1010->IndexOf(wProc) >= 0) return;
  auto r = std::make_unique<TBloco1_Reg1010>();
  r->NUM_PROC = wProc;
  r->ID_SEC_JUD = n::Texto(prDao, "BDINDSECJUDICIARIA");
  r->ID_VARA = n::Texto(prDao, "BDIDVARA");
  r->IND_NAT_ACAO = n::Texto(prDao, "BDCODNATACAO");
  r->DESC_DEC_JUD = n::Texto(prDao, "BDDESCACAO");
  r->DT_SENT_JUD = n::Data(prDao, "BDDATASENTENCA");
  FBloco1_Reg1010->AddObject(wProc, std::move(r));
}

void TBloco1::SetReg1020(TDAOFactory& prDao) {
  namespace n = uBloco1_;
  const std::string wProc = n::Texto(prDao, "BDNUMPROC");
  if (wProc.empty() || FBloco1_Reg1020->IndexOf(wProc) >= 0) return;
  auto r = std::make_unique<TBloco1_Reg1020>();
  r->NUM_PROC = wProc;
  r->IND_NAT_ACAO = n::Texto(prDao, "BDCODNATACAO");
  r->DT_DEC_ADM = n::Data(prDao, "BDDATASENTENCA");
  FBloco1_Reg1020->AddObject(wProc, std::move(r));
}

void TBloco1::SetReg1809(TDAOFactory& prDaoLanc) {
  TField* f = prDaoLanc.FindField("BDNUMPROC");
  if (!f || f->AsVariant().IsNull()) return;
  auto r = std::make_unique<TBloco1_Reg1809>();
  r->NUM_PROC = Trim(f->AsString());
  r->IND_PROC = uBloco1_::Texto(prDaoLanc, "BDORDEMINDORIG");
  TField* k = prDaoLanc.FindField("BDCHAVETOT");
  r->CHAVETOT = k ? k->AsInteger() : 0;
  const std::string wChave = IntToStr(r->CHAVETOT) + "|" + r->NUM_PROC;
  FLista1809->AddObject(wChave, std::move(r));
}

void TBloco1::AddRetencao(bool prPIS, const std::string& prNatRet, TDateTime prData, Currency prValor) {
  const std::string wPeriodo = PadLeft(IntToStr(MonthOf(prData)), 2, '0') + IntToStr(YearOf(prData));
  const std::string wChave = prNatRet + "|" + wPeriodo;
  TListaObjetos& wLista = prPIS ? *FLista1300 : *FLista1700;
  int i = wLista.IndexOf(wChave);
  if (i < 0) {
    auto r = std::make_unique<TBloco1_Reg1300_1700>();
    r->TipoReg = prPIS ? trPIS : trCofins;
    r->IND_NAT_RET = prNatRet;
    r->PR_REC_RET = wPeriodo;
    wLista.AddObject(wChave, std::move(r));
    i = wLista.IndexOf(wChave);
  }
  auto* r = wLista.Objeto<TBloco1_Reg1300_1700>(i);
  r->VL_RET_APU += prValor;
}

}  // namespace escrita::contribuicoes
