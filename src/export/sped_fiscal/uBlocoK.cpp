// Block K of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoK.h"

#include <memory>

#include "export/sped_fiscal/uDAOBlocoK.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uBlocoK_ {

// Quantities of corrections: empty when zero or less.
arquivo::TValorCampo QtdPositivaK(TField& prCampo) {
  return prCampo.AsFloat() <= 0 ? arquivo::TValorCampo() : arquivo::TValorCampo(prCampo);
}
std::string CortaCaracteres(const std::string& prTexto, size_t prTamanho) { return Copy(prTexto, 1, static_cast<int>(prTamanho)); }

}  // namespace uBlocoK_

using namespace uBlocoK_;

TBlocoK::TBlocoK(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoK::Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinha(FListaBlocoK, prReg, prValores);
}

void TBlocoK::Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
  AddLinha(FListaBlocoK, prReg, prValores);
}

int TBlocoK::GetIndicadorK010(int prCodEmp) {
  if (FRefIni) FRefExp = FRefIni->GetData_AnoMesBD();
  if (FRefExp >= 202301) {
    TTextoSQL w("SELECT BDINDK010, BDREFERENCIA FROM OKA_INT_TSPEDICMS WHERE BDCODEMP = ");
    w << prCodEmp << " AND BDREFERENCIA = (SELECT MAX(R.BDREFERENCIA) FROM OKA_INT_TSPEDICMS R WHERE R.BDCODEMP = "
      << prCodEmp << " AND R.BDREFERENCIA <= " << FRefExp << ")";
    std::unique_ptr<TDAOFactory> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(w.Texto());
    q->First();
    FIndK010 = q->Eof() ? 0 : q->FN("BDINDK010").AsInteger();
  } else {
    FIndK010 = 1;
  }
  return FIndK010;
}

void TBlocoK::SetK001(bool prPossuiLan) {
  AddLinhaPronta(FListaBlocoK, "K001", LinhaAbertura("K001", prPossuiLan));
  FTemRegistro = prPossuiLan;
  FReader = true;
}

bool TBlocoK::TemLinhas() const {
  TDAOBlocoK* d = FDaoPrivado ? FDaoPrivado->GetDAOBlocoK() : nullptr;
  if (!d) return false;
  auto Tem = [](TDAOFactory* prDao) { return prDao && !prDao->IsEmpty(); };
  if (Tem(d->GetDAOK200()) || Tem(d->GetDAOK280())) return true;
  if (FIndK010 != 2 && (Tem(d->GetDAOK220()) || Tem(d->GetDAOK230K250()) || Tem(d->GetDAOK270()))) return true;
  return FIndK010 == 1 && (Tem(d->GetDAOK210()) || Tem(d->GetDAOK260()));
}

void TBlocoK::GetRegK001() {
  // Written once: by the driver when the procedure wrote lines. The block declares data whenever
  // it carries any line of K200 to K280 (K280 alone included).
  if (FReader) return;
  SetK001(TemLinhas());
}

void TBlocoK::GetRegK010() {
  if (!FTemRegistro || FRefExp < 202301) return;
  Escreve(efd_icms_ipi::cK010, {FIndK010});
}

void TBlocoK::GetRegK100() {
  if (!FTemRegistro) return;
  TDAOBlocoK* d = FDaoPrivado->GetDAOBlocoK();
  Escreve(efd_icms_ipi::cK100, {d->GetDataIni(), d->GetDataFin()});
}

std::string TBlocoK::Item(TDAOFactory& prDao, const char* prSaida, const char* prProduto) {
  const std::string wSaida = arquivo::colunas::Texto(prDao.FN(prSaida));
  return CortaCaracteres(wSaida.empty() ? arquivo::colunas::Texto(prDao.FN(prProduto)) : wSaida, 60);
}

void TBlocoK::RegistraProduto(TDAOFactory& prDao, const char* prProduto, const char* prSaida) {
  FGuardaCodigos->SetSearchPro(prDao.FN(prProduto).AsInteger(), arquivo::colunas::Texto(prDao.FN(prSaida)), "");
}

void TBlocoK::GetRegK200() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK200();
  if (!w) return;
  const TDateTime wData = FDaoPrivado->GetDAOBlocoK()->GetDataFin();
  for (w->First(); !w->Eof(); w->Next()) {
    RegistraProduto(*w, "BDCODPROD", "BDCODSAIDA");
    if (!w->FN("BDCODFATCON").IsNull())
      FGuardaCodigos->SetSearchFatCon(w->FN("BDCODPROD").AsInteger(), w->FN("BDCODFATCON").AsInteger());
    FGuardaCodigos->SetSearchParticipante(w->FN("BDCODTER").AsInteger(), 0);
    const std::string wPart = w->FN("BDCODTER").IsNull() ? std::string() : Trim(getCodParticipanteExp(*w, "BDCGCTER", "BDIETER"));
    Escreve(efd_icms_ipi::cK200, {wData, Item(*w, "BDCODSAIDA", "BDCODPROD"), w->FN("BDQTDESTOQUE"),
                     w->FN("BDCODPOSSEEX"), CortaCaracteres(wPart, 60)});
  }
}

void TBlocoK::GetRegK210() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK210();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    RegistraProduto(*w, "BDCODPROD", "BDCODSAIDA");
    Escreve(efd_icms_ipi::cK210, {w->FN("BDDATAINIPROD"), w->FN("BDDATAFIMPROD"), w->FN("BDORDEMPROD"),
                     Item(*w, "BDCODSAIDA", "BDCODPROD"), w->FN("BDQTDPROD")});
    GetRegK215();
  }
}

void TBlocoK::GetRegK215() {
  TDAOFactory* m = FDaoPrivado->GetDAOBlocoK()->GetDAOK210();
  PercorreChave(FDaoPrivado->GetDAOBlocoK()->GetDAOK215(), "BDCODEMP;BDCHAVE",
                {m->FN("BDCODEMP").AsVariant(), m->FN("BDCHAVE").AsVariant()}, [&](TDAOFactory& d) {
                  RegistraProduto(d, "BDCODPRODK215", "BDCODSAIDA");
                  Escreve(efd_icms_ipi::cK215, {Item(d, "BDCODSAIDA", "BDCODPRODK215"), d.FN("BDQTDPRODK215")});
                });
}

void TBlocoK::GetRegK220() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK220();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    RegistraProduto(*w, "BDORIGEM", "BDORISAIDA");
    RegistraProduto(*w, "BDDESTINO", "BDDESTSAIDA");
    if (!w->FN("BDCODFATCON").IsNull())
      FGuardaCodigos->SetSearchFatCon(w->FN("BDDESTINO").AsInteger(), w->FN("BDCODFATCON").AsInteger());
    std::vector<arquivo::TValorCampo> c{w->FN("BDDATAMOV"), Item(*w, "BDORISAIDA", "BDORIGEM"),
                               Item(*w, "BDDESTSAIDA", "BDDESTINO"), w->FN("BDQTDMOV")};
    // QTD_DEST from 2018.
    const bool wDestino = w->FN("BDDATAMOV").AsDateTime() >= EncodeDate(2018, 1, 1);
    if (wDestino) c.emplace_back(w->FN("BDQTDDEST"));
    Escreve(wDestino ? efd_icms_ipi::cK220 : efd_icms_ipi::cK220.Primeiros(4), c);
  }
}

void TBlocoK::GetRegK230_K250(TfrStatusProcesso* prStatus) {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK230K250();
  if (!w || w->IsEmpty()) return;
  const int wMaximo = prStatus ? prStatus->getPrimaryMaxProgress() : 0;
  if (prStatus) prStatus->setPrimaryMaxProgress(FDaoPrivado->GetDAOBlocoK()->GetQtdLancK230());
  int wPasso = w->RecordCount() / 10;
  if (wPasso == 0) wPasso = 1;
  std::string wAnterior, wChaveProgresso;
  int wLinha = 0;
  auto Avanca = [&]() {
    w->Next();
    ++wLinha;
  };
  w->First();
  while (!w->Eof()) {
    if (prStatus && wLinha % wPasso == 0 && w->FN("BDCHAVE").AsString() != wChaveProgresso) {
      prStatus->setPrimaryStatusProgress(prStatus->getPrimaryStatusProgress() + 1);
      wChaveProgresso = w->FN("BDCHAVE").AsString();
    }
    const std::string wChave = w->FN("BDCODEMP").AsString() + "|" + w->FN("BDCHAVE").AsString();
    const int wInd = w->FN("BDINDUSTRIALIZADOCAO").AsInteger();
    if (wChave == wAnterior && FIndK010 != 1) {
      Avanca();
      continue;
    }
    wAnterior = wChave;
    if (wInd != 0 && wInd != 1) {  // no register for any other indicator: past every row of the order
      while (!w->Eof() && w->FN("BDCODEMP").AsString() + "|" + w->FN("BDCHAVE").AsString() == wChave) Avanca();
      continue;
    }
    RegistraProduto(*w, "BDCODPROD", "BDCODSAIDA");
    if (wInd == 0) {
      if (prStatus) prStatus->setProcessCaption(" - Carregando dados registro K230, aguarde...");
      Escreve(efd_icms_ipi::cK230, {w->FN("BDDATAPRODINI"), w->FN("BDDATAPRODFIN"),
                       CortaCaracteres(arquivo::colunas::Texto(w->FN("BDORDEMPROD")), 30), Item(*w, "BDCODSAIDA", "BDCODPROD"),
                       w->FN("BDQTDPROD")});
    } else {
      if (prStatus) prStatus->setProcessCaption(" - Carregando dados registro K250, aguarde...");
      Escreve(efd_icms_ipi::cK250, {w->FN("BDDATAPRODINI"), Item(*w, "BDCODSAIDA", "BDCODPROD"), w->FN("BDQTDPROD")});
    }
    if (w->FN("BDCHAVEK").IsNull() || FIndK010 != 1) {
      Avanca();
      continue;
    }
    // The inputs of the order, each row of the order one K235 (after a K230) or K255 (after a K250).
    while (!w->Eof() && w->FN("BDCODEMPK").AsString() + "|" + w->FN("BDCHAVEK").AsString() == wChave) {
      FGuardaCodigos->SetSearchPro(w->FN("BDCODPRODINS").AsInteger(), arquivo::colunas::Texto(w->FN("BDCODPRODINSUMO")), "");
      FGuardaCodigos->SetSearchIns(w->FN("BDCODPRODINS").AsInteger(), arquivo::colunas::Texto(w->FN("BDCODPRODINSUMO")));
      if (!w->FN("BDCODPRODS").IsNull()) {
        FGuardaCodigos->SetSearchPro(w->FN("BDCODPRODS").AsInteger(), arquivo::colunas::Texto(w->FN("BDCODPRODSUB")), "");
        FGuardaCodigos->SetSearchIns(w->FN("BDCODPRODS").AsInteger(), arquivo::colunas::Texto(w->FN("BDCODPRODSUB")));
      }
      const std::string wSub = w->FN("BDCODPRODS").IsNull() ? std::string() : Item(*w, "BDCODPRODSUB", "BDCODPRODS");
      if (wInd == 0)
        Escreve(efd_icms_ipi::cK235, {w->FN("BDDATASAIDA"), Item(*w, "BDCODPRODINSUMO", "BDCODPRODINS"),
                         w->FN("BDQTDCONSUMIDA"), wSub});
      else
        Escreve(efd_icms_ipi::cK255, {w->FN("BDDATASAIDA"), Item(*w, "BDCODPRODINSUMO", "BDCODPRODINS"),
                         w->FN("BDQTDCONSUMIDA"), wSub});
      Avanca();
    }
  }
  if (prStatus) {
    prStatus->setPrimaryMaxProgress(wMaximo);
    prStatus->setPrimaryStatusProgress(0);
  }
}

void TBlocoK::GetRegK260() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK260();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    RegistraProduto(*w, "BDCODPROD", "BDCODSAIDA");
    Escreve(efd_icms_ipi::cK260, {w->FN("BDORDEMPROD"), Item(*w, "BDCODSAIDA", "BDCODPROD"), w->FN("BDDATAINIPROD"),
                     w->FN("BDQTDSAIDA"), w->FN("BDDATAFIMPROD"), w->FN("BDQTDRETORNO")});
    GetRegK265();
  }
}

void TBlocoK::GetRegK265() {
  TDAOFactory* m = FDaoPrivado->GetDAOBlocoK()->GetDAOK260();
  PercorreChave(FDaoPrivado->GetDAOBlocoK()->GetDAOK265(), "BDCODEMP;BDCHAVE",
                {m->FN("BDCODEMP").AsVariant(), m->FN("BDCHAVE").AsVariant()}, [&](TDAOFactory& d) {
                  RegistraProduto(d, "BDCODPRODK265", "BDCODSAIDA");
                  Escreve(efd_icms_ipi::cK265, {Item(d, "BDCODSAIDA", "BDCODPRODK265"), d.FN("BDQTDCONSUMIDA"),
                                   d.FN("BDQTDRETORNADA")});
                });
}

void TBlocoK::GetRegK270() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK270();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    RegistraProduto(*w, "BDCODPROD", "BDCODSAIDA");
    Escreve(efd_icms_ipi::cK270, {w->FN("BDDATAINIPROD"), w->FN("BDDATAFIMPROD"), w->FN("BDORDEMPROD"),
                     Item(*w, "BDCODSAIDA", "BDCODPROD"), QtdPositivaK(w->FN("BDQTDPOSITIVA")),
                     QtdPositivaK(w->FN("BDQTDNEGATIVA")), CortaCaracteres(arquivo::colunas::Texto(w->FN("BDCODIGO")), 1)});
    if (FIndK010 == 1) GetRegK275();
  }
}

void TBlocoK::GetRegK275() {
  TDAOFactory* m = FDaoPrivado->GetDAOBlocoK()->GetDAOK270();
  PercorreChave(FDaoPrivado->GetDAOBlocoK()->GetDAOK275(), "BDCODEMP;BDCHAVE",
                {m->FN("BDCODEMP").AsVariant(), m->FN("BDCHAVE").AsVariant()}, [&](TDAOFactory& d) {
                  RegistraProduto(d, "BDCODPRODITEM", "BDCODSAIDA");
                  std::string wSub;
                  if (!d.FN("BDCODPRODSUB").IsNull()) {
                    RegistraProduto(d, "BDCODPRODSUB", "BDCODPRODSUBSAIDA");
                    FGuardaCodigos->SetSearchIns(d.FN("BDCODPRODSUB").AsInteger(), arquivo::colunas::Texto(d.FN("BDCODPRODSUBSAIDA")));
                    wSub = Item(d, "BDCODPRODSUBSAIDA", "BDCODPRODSUB");
                  }
                  Escreve(efd_icms_ipi::cK275, {Item(d, "BDCODSAIDA", "BDCODPRODITEM"), QtdPositivaK(d.FN("BDQTDPOSITIVAK275")),
                                   QtdPositivaK(d.FN("BDQTDNEGATIVAK275")), wSub});
                });
}

void TBlocoK::GetRegK280() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoK()->GetDAOK280();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    RegistraProduto(*w, "BDCODPROD", "BDCODSAIDA");
    FGuardaCodigos->SetSearchParticipante(w->FN("BDCODTER").AsInteger(), 0);
    const std::string wPart = w->FN("BDCODTER").IsNull() ? std::string() : Trim(getCodParticipanteExp(*w, "BDCGCTER", "BDIETER"));
    Escreve(efd_icms_ipi::cK280, {w->FN("BDDATAESTOQUE"), Item(*w, "BDCODSAIDA", "BDCODPROD"),
                     QtdPositivaK(w->FN("BDQTDCORPOS")), QtdPositivaK(w->FN("BDQTDCORNEG")),
                     CortaCaracteres(arquivo::colunas::Texto(w->FN("BDCODPOSSEEX")), 1), wPart});
  }
}

void TBlocoK::SetRegistrosK(TDaoAgregadoSped* prDaoAgSped, TfrStatusProcesso* prStatusProgresso) {
  FDaoPrivado = prDaoAgSped;
  FDaoPrivado->SetDaoBlocoK();
  GetRegK001();
  GetRegK010();
  GetRegK100();
  GetRegK200();
  if (FIndK010 == 1) GetRegK210();
  if (FIndK010 != 2) GetRegK220();
  if (FIndK010 != 2) GetRegK230_K250(prStatusProgresso);
  if (FIndK010 == 1) GetRegK260();
  if (FIndK010 != 2) GetRegK270();
  GetRegK280();
}

void TBlocoK::GetRegK990() { AddLinhaPronta(FListaBlocoK, "K990", LinhaEncerramento("K990")); }

}  // namespace escrita
