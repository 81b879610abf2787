// Links between goods entries and service entries during an import: the staged links of a session
// are pointed at the keys their entries take in the database, and inconsistency marks travel
// between the links and the service entries.

#include <algorithm>
#include <memory>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace lancservvinc {

// What differs between the outgoing and the incoming variant of the linking.
struct TConfVinculo {
  const char* FCampoLan;       // key column of the goods entry in the link
  const char* FTabelaSessao;   // staged goods entries
  const char* FTabelaLan;      // stored goods entries
  const char* FTabelaItens;    // their items
  const char* FNaturezas;      // natures of the service part of a conjugated note
  const char* FDescricao;      // "saída" / "entrada" in the message
  bool FSemCidade;             // second search of a stored entry without the city
  const char* FCidade;         // the stored entry's city (an incoming entry keeps none: its participant's)
};

constexpr TConfVinculo cSaida{"BDCHAVESAI", "TMP_OKA_EMP_TMOVSAI_TEMP", "OKA_EMP_TMOVSAI",
                              "OKA_EMP_TMOVSAIITENS", "'5933999', '6933999', '7933999'", "saída", true,
                              "s.bdCODCID"};
constexpr TConfVinculo cEntrada{"BDCHAVEENT", "TMP_OKA_EMP_TMOVENT_TEMP", "OKA_EMP_TMOVENT",
                                "OKA_EMP_TMOVENTITENS", "'1933999', '2933999', '3933999'", "entrada", false,
                                "(select t.BDCODCID from TTERCEIRO t where t.BDCODTER = s.BDCODTER) as BDCODCID"};

// A stored goods entry of a conjugated note, read once for step 2 of the linking.
struct TLanArmazenado {
  int FCodEmp = 0, FChave = 0, FCodTer = 0, FCodCid = 0;
  std::string FNumIni, FNumFim, FEspecie, FSerie;
  TDateTime FData;
};

void MarcaLink(TDAOFactory* prLinks, int prValor) { prLinks->FN("BDINCONSISTENTE").SetAsInteger(prValor); }

// Writes a key of the link; the outgoing link's setters also keep the first key it received.
void GravaChaveLink(TDAOFactory* prLinks, const char* prCampo, int prValor) {
  if (auto* s = dynamic_cast<TTOL_OKA_EMP_TMOVSAI_SER*>(prLinks)) {
    if (SameText(prCampo, "BDCHAVESAI"))
      s->SetCHAVESAI(prValor);
    else
      s->SetCHAVESER(prValor);
    return;
  }
  prLinks->FN(prCampo).SetAsInteger(prValor);
}

}  // namespace lancservvinc

std::vector<std::string> TLancamentoServicoMGR::LotesChaves(const std::vector<int>& prChaves, size_t prTamanho) {
  std::vector<std::string> w;
  std::string wLote;
  size_t wQtd = 0;
  for (int c : prChaves) {
    wLote += (wLote.empty() ? "" : ",") + IntToStr(c);
    if (++wQtd == prTamanho) {
      w.push_back(wLote);
      wLote.clear();
      wQtd = 0;
    }
  }
  if (!wLote.empty()) w.push_back(wLote);
  return w;
}

bool TLancamentoServicoMGR::LocalizaServico(int prEmpresa, int prChave) {
  if (IsEmpty()) return false;
  return SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmpresa), Variant(prChave)});
}

TLancamentoItemServicoMGR* TLancamentoServicoMGR::GetItensServico() {
  for (TDAOFactory* a : GetAggregates())
    if (a->GetDataSetName() == "tbMovimentoServicoItens") return dynamic_cast<TLancamentoItemServicoMGR*>(a);
  return nullptr;
}

void TLancamentoServicoMGR::MarcaAgregadosInconsistentes(TDAOFactory* prDAO, const Variant& prValor) {
  for (TDAOFactory* a : prDAO->GetAggregates()) {
    TField* f = a->FindField("BDINCONSISTENTE");
    for (a->First(); !a->Eof(); a->Next()) {
      if (f != nullptr) {
        a->Edit();
        a->FN("BDINCONSISTENTE").SetAsVariant(prValor);
        a->Post();
      }
      MarcaAgregadosInconsistentes(a, prValor);
    }
  }
}

void TLancamentoServicoMGR::SetServicoInconsistente(const Variant& prValor, int prChaveImportacao) {
  if (IsEmpty() || FindField("BDINCONSISTENTE") == nullptr) return;
  if (auto* wItens = GetItensServico()) wItens->ExcluiLancOnline(GetCODEMP(), prChaveImportacao);
  MarcaAgregadosInconsistentes(this, prValor);
  Edit();
  FN("BDINCONSISTENTE").SetAsVariant(prValor);
  Post();
}

void TLancamentoServicoMGR::VinculaLanSaiImportacao(int prSessao, TInconsistencias_KVT* prLista) {
  VinculaLanImportacao(FTOL_OKA_EMP_TMOVSAI_SERMGR, lancservvinc::cSaida, prSessao, prLista);
}

void TLancamentoServicoMGR::VinculaLanEntImportacao(int prSessao, TInconsistencias_KVT* prLista) {
  VinculaLanImportacao(FTOL_OKA_EMP_TMOVENT_SERMGR, lancservvinc::cEntrada, prSessao, prLista);
}

void TLancamentoServicoMGR::VinculaLanImportacao(TDAOFactory* prLinks, const lancservvinc::TConfVinculo& prConf,
                                                 int prSessao, TInconsistencias_KVT* prLista) {
  using namespace lancservvinc;
  if (prLinks == nullptr || prLinks->IsEmpty()) return;
  const char* C = prConf.FCampoLan;
  // The goods-entry keys of the links, each once, in the order of the links.
  std::vector<int> K;
  for (prLinks->First(); !prLinks->Eof(); prLinks->Next()) {
    const int k = prLinks->FN(C).AsInteger();
    if (std::find(K.begin(), K.end(), k) == K.end()) K.push_back(k);
  }
  auto Remove = [&K](int k) { K.erase(std::remove(K.begin(), K.end(), k), K.end()); };
  auto ChaveBanco = [this](int prChaveStaged, int& prChave) {
    return GetChaveImportacao(IntToStr(prChaveStaged), prChave);
  };
  int wMensagens = 0;

  // 1. Goods entries staged in this session. A staged entry is inconsistent when the commit holds
  // it back (its mark, as the commit reads it): the session's findings also hold notices that leave
  // the entry to be stored (an account missing from the plan). One set aside because its stored
  // document stays (mark 2) is left to step 2, which finds that stored document.
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(this));
  wSQL->SetConexao(&Conexao());
  wSQL->SetControlMemory(true);
  for (const std::string& wLote : LotesChaves(K)) {
    wSQL->CommandText(std::string("SELECT S.BDCHAVE,S.BDEDITCHAVE, S.BDCODEMP, COALESCE(S.BDINCONSISTENTE, 0) "
                                  "BDMARCA FROM ") +
                      prConf.FTabelaSessao + " S WHERE S.BDCODEMP = " + IntToStr(FCodEmpresa) +
                      " AND S.BDSESSAO = " + IntToStr(prSessao) + " AND S.BDCHAVE IN (" + wLote + ")");
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
      const int wChaveLan = wSQL->FN("BDCHAVE").AsInteger();
      const int wMarca = wSQL->FN("BDMARCA").AsInteger();
      if (wMarca == 2 || !prLinks->SearchKey(C, {Variant(wChaveLan)})) continue;
      Remove(wChaveLan);
      const bool wIncon = wMarca > 0;
      const Variant wEditChave = wSQL->FN("BDEDITCHAVE").AsVariant();
      const int wSerStaged = prLinks->FN("BDCHAVESER").AsInteger();
      const int wEmpLink = prLinks->FN("BDCODEMP").AsInteger();
      prLinks->Edit();
      int wSerBanco = 0;
      if (!ChaveBanco(wSerStaged, wSerBanco)) {
        MarcaLink(prLinks, 1);
        if (!wIncon && !VarIsNull(wEditChave)) GravaChaveLink(prLinks, C, static_cast<int>(wEditChave.AsInt64()));
      } else {
        GravaChaveLink(prLinks, "BDCHAVESER", wSerBanco);
        if (LocalizaServico(wEmpLink, wSerBanco)) {
          if (wIncon) {
            MarcaLink(prLinks, 1);
            SetServicoInconsistente(Variant(1), wSerStaged);
            if (prLista) {
              const TListaPK wPK = GetObjListaPK();
              prLista->Add_Atencao("Lançamento de serviço - chave " + QuotedStr(IntToStr(wSerBanco)) +
                                       ": Lançamento de " + prConf.FDescricao + " conjugado de chave: " +
                                       QuotedStr(IntToStr(wChaveLan)) + " está inconsistente!",
                                   false, &wPK);
            }
            ++wMensagens;
          } else if (!VarIsNull(wEditChave)) {
            GravaChaveLink(prLinks, C, static_cast<int>(wEditChave.AsInt64()));
          }
        } else {
          MarcaLink(prLinks, 1);
        }
      }
      prLinks->Post();
    }
  }

  // 2. Goods entries already in the database: the service part of a conjugated note.
  if (!K.empty()) {
    wSQL->SetControlMemory(false);
    std::string wPeriodo;
    for (TComponent* o = Owner(); o != nullptr; o = o->Owner())
      if (auto* p = dynamic_cast<IPeriodoImportacao*>(o)) {
        if (!p->GetDataIniPeriodo().IsEmpty())
          wPeriodo += " and s.BDDATAEMISSAO >= " + QuotedStr(FormatDateTime("yyyy-mm-dd", p->GetDataIniPeriodo()));
        if (!p->GetDataFimPeriodo().IsEmpty())
          wPeriodo += " and s.BDDATAEMISSAO <= " + QuotedStr(FormatDateTime("yyyy-mm-dd", p->GetDataFimPeriodo()));
        break;
      }
    wSQL->CommandText(std::string("SELECT s.bdCODEMP, s.bdCHAVE, s.bdCODTER, s.bdNUMDOCINI, s.bdNUMDOCFIM, ") +
                      prConf.FCidade + ", s.bdDATAEMISSAO, s.bdESPECIE, s.bdSERIE FROM " +
                      prConf.FTabelaLan + " s WHERE s.BDCODEMP = " + IntToStr(FCodEmpresa) +
                      " and exists (select 1 from " + prConf.FTabelaItens +
                      " i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE and i.BDCODNAT in (" +
                      prConf.FNaturezas + "))" + wPeriodo);
    std::vector<TLanArmazenado> wArmazenados;
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
      TLanArmazenado a;
      a.FCodEmp = wSQL->FN("BDCODEMP").AsInteger();
      a.FChave = wSQL->FN("BDCHAVE").AsInteger();
      a.FCodTer = wSQL->FN("BDCODTER").AsInteger();
      a.FCodCid = wSQL->FN("BDCODCID").AsInteger();
      a.FNumIni = wSQL->FN("BDNUMDOCINI").AsString();
      a.FNumFim = wSQL->FN("BDNUMDOCFIM").AsString();
      a.FEspecie = wSQL->FN("BDESPECIE").AsString();
      a.FSerie = wSQL->FN("BDSERIE").AsString();
      a.FData = wSQL->FN("BDDATAEMISSAO").AsDateTime();
      wArmazenados.push_back(std::move(a));
    }
    for (int k : K) {
      if (!prLinks->SearchKey(C, {Variant(k)})) continue;
      int wSerBanco = 0;
      if (!ChaveBanco(prLinks->FN("BDCHAVESER").AsInteger(), wSerBanco)) continue;
      if (!LocalizaServico(prLinks->FN("BDCODEMP").AsInteger(), wSerBanco)) continue;
      const TDateTime wData = GetData();
      auto Procura = [&](bool prComCidade) -> const TLanArmazenado* {
        for (const TLanArmazenado& a : wArmazenados)
          if (a.FCodEmp == GetCODEMP() && a.FCodTer == GetCODTER() && a.FNumIni == FN("BDNUMDOCINI").AsString() &&
              a.FNumFim == FN("BDNUMDOCFIM").AsString() && (!prComCidade || a.FCodCid == GetCODCID()) &&
              a.FData == wData && a.FEspecie == FN("BDESPECIE").AsString() && a.FSerie == FN("BDSERIE").AsString())
            return &a;
        return nullptr;
      };
      const TLanArmazenado* a = Procura(true);
      if (a == nullptr && prConf.FSemCidade) a = Procura(false);
      if (a == nullptr) continue;
      prLinks->Edit();
      GravaChaveLink(prLinks, C, a->FChave);
      GravaChaveLink(prLinks, "BDCHAVESER", wSerBanco);
      prLinks->Post();
    }
  }

  // 3. The remaining keys. A key re-linked to a stored entry in step 2 no longer has a link row
  // and is passed over, so that the keys after it are still resolved.
  for (int k : std::vector<int>(K)) {
    if (!prLinks->SearchKey(C, {Variant(k)})) continue;
    prLinks->Edit();
    int wSerBanco = 0;
    if (!ChaveBanco(prLinks->FN("BDCHAVESER").AsInteger(), wSerBanco))
      MarcaLink(prLinks, 1);
    else if (LocalizaServico(prLinks->FN("BDCODEMP").AsInteger(), wSerBanco))
      GravaChaveLink(prLinks, "BDCHAVESER", wSerBanco);
    else
      MarcaLink(prLinks, 1);
    prLinks->Post();
    Remove(k);
  }

  // 4. Links whose service entry is not among the service entries are not imported.
  for (prLinks->First(); !prLinks->Eof(); prLinks->Next())
    if (!LocalizaServico(prLinks->FN("BDCODEMP").AsInteger(), prLinks->FN("BDCHAVESER").AsInteger())) {
      prLinks->Edit();
      MarcaLink(prLinks, 1);
      prLinks->Post();
    }

  if (wMensagens > 0 && prLista) prLista->Execute();
}

void TLancamentoServicoMGR::GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TLancamentoServico::GetFimProcessoInconsistencia(prLista);
  TField* wMarca = FindField("BDINCONSISTENTE");
  auto MarcaServico = [&]() { return wMarca ? wMarca->AsVariant() : Variant(); };
  if (TDAOFactory* s = FTOL_OKA_EMP_TMOVSAI_SERMGR; s != nullptr && s->FindField("BDINCONSISTENTE"))
    for (s->First(); !s->Eof(); s->Next()) {
      const bool wAchou = LocalizaServico(s->FN("BDCODEMP").AsInteger(), s->FN("BDCHAVESER").AsInteger());
      s->Edit();
      s->FN("BDINCONSISTENTE").SetAsVariant(wAchou ? MarcaServico() : Variant(1));
      s->Post();
    }
  if (TDAOFactory* e = FTOL_OKA_EMP_TMOVENT_SERMGR; e != nullptr && e->FindField("BDINCONSISTENTE"))
    for (e->First(); !e->Eof(); e->Next()) {
      const bool wAchou = LocalizaServico(e->FN("BDCODEMP").AsInteger(), e->FN("BDCHAVESER").AsInteger());
      const Variant wLink = e->FN("BDINCONSISTENTE").AsVariant();
      if (wAchou && !VarIsNull(wLink)) {
        if (wMarca != nullptr) {
          Edit();
          wMarca->SetAsVariant(wLink);
          Post();
        }
      } else {
        e->Edit();
        e->FN("BDINCONSISTENTE").SetAsVariant(wAchou ? MarcaServico() : Variant(1));
        e->Post();
      }
    }
  // The payroll INSS links of an entry that will not be imported go with it.
  if (auto* wItens = GetItensServico())
    if (TTOL_OKA_EMP_TPADRAOINSSMGR* wInss = wItens->GetTOL_OKA_EMP_TPADRAOINSSMGR())
      for (wInss->First(); !wInss->Eof();) {
        const bool wApaga = LocalizaServico(wInss->GetCODEMP(), wInss->GetCHAVEYK()) && !VarIsNull(MarcaServico()) &&
                            MarcaServico().AsInt64() == 1;
        if (wApaga)
          wInss->Delete();
        else
          wInss->Next();
      }
}

}  // namespace escrita
