// Staged postings of imported item lines: their final keys and transactions once the import review
// gave the entries their server keys, the rows that point to them re-keyed, and the removal of the
// staged postings of an entry the review found inconsistent.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoItemPadraoImportacao_ {

constexpr size_t cLancamentos = 0;
constexpr size_t cVinculos = 1;
constexpr size_t cUpdateConta = 2;

struct TObjetoEntrada {
  const char* Titulo;
  const char* DataSetItens;
  const char* DataSetC195;  // nullptr: none
  const char* CampoChave;   // the entry-key column of the posting links
};
constexpr TObjetoEntrada cObjetos[] = {
    {"LANÇAMENTOS DE SERVIÇO", "tbMovimentoServicoItens", nullptr, "BDCHAVESER"},
    {"LANÇAMENTOS DE ENTRADA", "tbMovimentoEntradaItens", "tbOKA_EMP_TC195ENT", "BDCHAVEENT"},
    {"LANÇAMENTOS DE SAÍDA", "tbMovimentoSaidaItens", "tbOKA_EMP_TC195SAI", "BDCHAVESAI"},
};

TDAOFactory* Agregado(TDAOFactory* prDAO, const char* prDataSet) {
  if (!prDAO || !prDataSet) return nullptr;
  for (TDAOFactory* a : prDAO->GetAggregates())
    if (a && SameText(a->GetDataSetName(), prDataSet)) return a;
  return nullptr;
}

TDAOFactory* Posicao(const std::vector<TDAOFactory*>& prLista, size_t prIndice) {
  return prIndice < prLista.size() ? prLista[prIndice] : nullptr;
}

// The final key of a staged key column by prChaves' import keys; false when the row keeps its key.
bool NovaChave(TDAOFactory* prChaves, TField& prCampo, int& prNova) {
  if (!prChaves || prCampo.IsNull()) return false;
  return prChaves->GetChaveImportacao(prCampo.AsString(), prNova) && prNova > 0;
}

// Every row of prDAO (index cleared, from the first) takes in prCampo the final key that
// prChaves' import keys give its staged value.
void RechaveiaColuna(TDAOFactory* prDAO, const char* prCampo, TDAOFactory* prChaves) {
  if (!prDAO || !prChaves || !prDAO->FindField(prCampo)) return;
  prDAO->SetIndexFieldNamesProperty("");
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    int wNova = 0;
    if (!NovaChave(prChaves, prDAO->FN(prCampo), wNova)) continue;
    prDAO->Edit();
    prDAO->FN(prCampo).SetAsInteger(wNova);
    prDAO->Post();
  }
}

// The auxiliary staged objects of an item manager's on-line list.
struct TAuxiliares {
  TDAOFactory* Lancamentos = nullptr;
  TDAOFactory* Vinculos = nullptr;
  TDAOFactory* UpdateConta = nullptr;
  TDAOFactory* CentroCusto = nullptr;
  std::vector<TDAOFactory*> ChaveEntrada;    // re-keyed in bdCHAVE by the entry's keys
  std::vector<TDAOFactory*> ChaveEntradaYK;  // re-keyed in bdCHAVEYK by the entry's keys
  TDAOFactory* ServicosPrestador = nullptr;
  TDAOFactory* VinculosFolha = nullptr;
  // Staged apportionment lines (re-keyed in BDCHAVE by the entry's keys) and their posting links.
  TDAOFactory* LinhasRateio = nullptr;
  TDAOFactory* VinculosRateio = nullptr;
};

// prServico: the service manager's list, whose fixed places hold its payroll rows.
TAuxiliares Auxiliares(const std::vector<TDAOFactory*>& l, bool prServico) {
  TAuxiliares a;
  a.Lancamentos = Posicao(l, cLancamentos);
  a.Vinculos = Posicao(l, cVinculos);
  a.UpdateConta = Posicao(l, cUpdateConta);
  auto wYK = [&](TDAOFactory* d) {
    if (d && std::find(a.ChaveEntradaYK.begin(), a.ChaveEntradaYK.end(), d) == a.ChaveEntradaYK.end())
      a.ChaveEntradaYK.push_back(d);
  };
  auto wTabela = [](TDAOFactory* d, const char* prPrefixo) {
    return d && StartsText(prPrefixo, d->GetTableNamePhysicist());
  };
  // The kind's fixed places; objects staged later (the apportionment rows) follow them.
  const size_t wFixos = prServico ? 11 : 10;
  if (prServico && l.size() >= wFixos) {
    a.ServicosPrestador = Posicao(l, 4);
    a.VinculosFolha = Posicao(l, 5);
    for (size_t i : {size_t{5}, size_t{7}, size_t{9}, size_t{10}}) wYK(Posicao(l, i));
  } else if (!prServico && l.size() > 9 && !wTabela(Posicao(l, 9), "TOL_OKA_EMP_TMOVRAT") &&
             !wTabela(Posicao(l, 9), "OKA_EMP_TMOVRAT")) {
    wYK(Posicao(l, 9));  // contribution links of the incoming items
  }
  for (size_t i = 0; i < l.size(); ++i) {
    TDAOFactory* d = l[i];
    if (!d) continue;
    if (d->InheritsFrom("TQNAB_EMPRESAS_TLCC")) {
      if (!a.CentroCusto) a.CentroCusto = d;
      continue;
    }
    if (i < 3) continue;
    if (wTabela(d, "TOL_OKA_EMP_TMOVRAT")) {
      a.VinculosRateio = d;
      continue;
    }
    if (wTabela(d, "OKA_EMP_TMOVRAT")) {
      a.LinhasRateio = d;
      continue;
    }
    if (d->InheritsFrom("TTOL_OKA_EMP_TSAIINSSMGR"))
      wYK(d);
    else if (d->InheritsFrom("TTOL_OKA_EMP_TMOVENTE115MGR") || d->InheritsFrom("TTOL_OKA_EMP_TMOVSAIE115MGR") ||
             d->InheritsFrom("TTOL_OKA_EMP_TREDZE115MGR") || d->InheritsFrom("TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR"))
      a.ChaveEntrada.push_back(d);
  }
  return a;
}

// The head office of a company (the company itself without one).
int Matriz(TDAOFactory* prDAO, int prEmpresa) {
  TTextoSQL w("Select bdCODMATRIZ from TEMPRESAS where bdCODEMP = ");
  w << prEmpresa;
  const int m = static_cast<int>(prDAO->Conexao().ValorSQL(w.Texto()).AsInt64Def());
  return m > 0 ? m : prEmpresa;
}

void MarcaInconsistente(TDAOFactory* prDAO, const Variant& prValor) {
  TField* f = prDAO->FindField("BDINCONSISTENTE");
  if (!f) return;
  prDAO->Edit();
  f->SetAsVariant(prValor);
  prDAO->Post();
}

// Provider services against the automatic payroll links of service entries.
void ServicosContraFolha(TDAOFactory* prEntradas, TDAOFactory* prParticipantes, TDAOFactory* prServicos,
                         TDAOFactory* prVinculos) {
  if (!prParticipantes || prParticipantes->GetQtdChavesImportacao() == 0 || !prVinculos || !prServicos ||
      prServicos->RecordCount() == 0)
    return;
  prServicos->SetIndexFieldNamesProperty("");
  for (prServicos->First(); !prServicos->Eof(); prServicos->Next()) {
    const int wEmp = TDAOFactory::CampoInteiro(prServicos, "BDCODEMP");
    const int wTer = TDAOFactory::CampoInteiro(prServicos, "BDCODTER");
    const int wServ = TDAOFactory::CampoInteiro(prServicos, "BDCODSERV");
    const int wRecNo = prServicos->GetRecNo();
    if (!prVinculos->SearchKey("BDCODEMP;BDCODTERRH;BDCHAVERH", {Variant(wEmp), Variant(wTer), Variant(wServ)}))
      continue;
    const int wEmpV = TDAOFactory::CampoInteiro(prVinculos, "BDCODEMP");
    const bool wTemCabecalho =
        prEntradas->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmpV), Variant(TDAOFactory::CampoInteiro(prVinculos, "BDCHAVEYK"))});
    if (!wTemCabecalho) {
      MarcaInconsistente(prServicos, Variant(2));
      MarcaInconsistente(prVinculos, Variant(2));
      continue;
    }
    for (TDAOFactory* d : {prServicos, prVinculos}) {
      TField* f = d->FindField("BDINCONSISTENTE");
      if (f && !f->IsNull()) MarcaInconsistente(d, Variant());
    }
    const int wTerCab = TDAOFactory::CampoInteiro(prEntradas, "BDCODTER");
    const int wTerV = TDAOFactory::CampoInteiro(prVinculos, "BDCODTERRH");
    if (wTerCab == wTer && wTer == wTerV) continue;
    int wAntigo = 0;
    if (wTer == wTerV)
      wAntigo = wTer;
    else if (wTer != wTerCab)
      wAntigo = wTer;
    else if (wTerV != wTerCab)
      wAntigo = wTerV;
    int wNovo = 0;
    if (wAntigo == 0 || !prParticipantes->GetChaveImportacao(std::to_string(wAntigo), wNovo) || wNovo <= 0) continue;
    if (wTer != wTerCab) {
      prServicos->SetRecNo(wRecNo);
      prServicos->Edit();
      prServicos->FN("BDCODTER").SetAsInteger(wNovo);
      prServicos->Post();
    }
    if (wTerV != wTerCab) {
      prVinculos->Edit();
      prVinculos->FN("BDCODTERRH").SetAsInteger(wNovo);
      prVinculos->Post();
    }
    prServicos->SetRecNo(wRecNo);
  }
}

}  // namespace uLancamentoItemPadraoImportacao_

void TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(TComponent* /*prOwner*/,
                                                                  const std::vector<TDAOFactory*>& prListaDAO) {
  using namespace uLancamentoItemPadraoImportacao_;
  TDAOFactory* wPart = nullptr;
  for (TDAOFactory* d : prListaDAO)
    if (d && AnsiUpperCase(d->GetDescricaoTreeViewImportacao()) == "PARTICIPANTES") {
      wPart = d;
      break;
    }
  std::map<int, int> wMatrizes;  // company -> head office, read once per company
  for (TDAOFactory* E : prListaDAO) {
    if (!E || E->RecordCount() == 0) continue;
    const std::string wTitulo = AnsiUpperCase(E->GetDescricaoTreeViewImportacao());
    for (const TObjetoEntrada& o : cObjetos) {
      if (wTitulo != o.Titulo) continue;
      auto* I = dynamic_cast<TLancamentoItemPadraoMGR*>(Agregado(E, o.DataSetItens));
      if (!I) continue;
      const TAuxiliares a = Auxiliares(I->FListaDAOOnLine, I->EhServico());
      TDAOFactory* L = a.Lancamentos;
      TContabilizacaoMGR* wContab = I->Criar_Contabilizacao(100);
      if (L && L->RecordCount() > 0) {
        // b. One block of posting keys per company of the postings (an SCP's books among them).
        const std::vector<int> wNovas = ReservaChavesLancamentosEncenados(*L, *wContab);
        size_t k = 0;
        for (L->First(); !L->Eof(); L->Next()) TUtilImportacao_Padrao_Treeview::SetChaveServidor(L, wNovas[k++]);

        // c. Links: the posting's and the entry's final keys.
        if (TDAOFactory* V = a.Vinculos) {
          V->SetIndexFieldNamesProperty("");
          for (V->First(); !V->Eof(); V->Next()) {
            int wNovaL = 0, wNovaE = 0;
            const bool wMudaL = NovaChave(L, V->FN("BDCHAVE"), wNovaL);
            TField* fE = V->FindField(o.CampoChave);
            const bool wMudaE = fE && NovaChave(E, *fE, wNovaE);
            if (!wMudaL && !wMudaE) continue;
            V->Edit();
            if (wMudaL) V->FN("BDCHAVE").SetAsInteger(wNovaL);
            if (wMudaE) fE->SetAsInteger(wNovaE);
            V->Post();
          }
        }
        // The apportionment lines' links likewise.
        RechaveiaColuna(a.VinculosRateio, "BDCHAVE", L);
        RechaveiaColuna(a.VinculosRateio, "BDCHAVELAN", E);
        // d. and e. Cost-centre rows and account updates of the postings.
        RechaveiaColuna(a.CentroCusto, "BDCHAVE", L);
        RechaveiaColuna(a.UpdateConta, "BDCHAVELAN", L);

        // f. and g. Transactions: per head office, as many numbers as staged transactions its
        // postings hold (counted walking the rows as they are numbered), so no number falls
        // outside the block reserved.
        std::map<int, int> wQtdTrans;
        {
          std::map<int, std::string> wAnterior;
          for (L->First(); !L->Eof(); L->Next()) {
            const int wEmp = CampoInteiro(L, "BDCODEMP");
            if (!wMatrizes.count(wEmp)) wMatrizes[wEmp] = Matriz(I, wEmp);
            const int wMatriz = wMatrizes[wEmp];
            const std::string wTrans = L->FN("BDTRANSACAO").AsString();
            auto it = wAnterior.find(wMatriz);
            if (it == wAnterior.end() || it->second != wTrans) ++wQtdTrans[wMatriz];
            wAnterior[wMatriz] = wTrans;
          }
        }
        std::map<int, int> wTransacao;
        for (const auto& [wMatriz, n] : wQtdTrans) wTransacao[wMatriz] = wContab->GetChaveTransacao(wMatriz, n) - n;
        std::map<int, std::string> wAnterior;
        for (L->First(); !L->Eof(); L->Next()) {
          const int wMatriz = wMatrizes[CampoInteiro(L, "BDCODEMP")];
          const std::string wTrans = L->FN("BDTRANSACAO").AsString();
          auto it = wAnterior.find(wMatriz);
          if (it == wAnterior.end() || it->second != wTrans) ++wTransacao[wMatriz];
          wAnterior[wMatriz] = wTrans;
          L->Edit();
          L->FN("BDTRANSACAO").SetAsInteger(wTransacao[wMatriz]);
          L->FN("BDTRANFECHADA").SetAsString("TRUE");
          // h. Participants renumbered by the import, as the entry says.
          for (const char* wCampo : {"BDCODTERCEIROD", "BDCODTERCEIROC"}) {
            TField& fT = L->FN(wCampo);
            if (fT.IsNull() || !wPart || wPart->GetQtdChavesImportacao() == 0) continue;
            // The posting's link: its key in the books the link names (an apportionment line's
            // link names 0 for the link's own company).
            const int wLivros = CampoInteiro(L, "BDCODEMP"), wChaveL = L->FN("BDCHAVE").AsInteger();
            TDAOFactory* V = nullptr;
            TField* fE = nullptr;
            if (a.Vinculos && a.Vinculos->SearchKey("BDCODEMPNAB;BDCHAVE", {Variant(wLivros), Variant(wChaveL)})) {
              V = a.Vinculos;
              fE = V->FindField(o.CampoChave);
            } else if (TDAOFactory* VR = a.VinculosRateio) {
              for (VR->First(); !VR->Eof(); VR->Next()) {
                const int wNab = CampoInteiro(VR, "BDCODEMPNAB");
                const int wLivrosVR = wNab > 0 ? wNab : CampoInteiro(VR, "BDCODEMP");
                if (CampoInteiro(VR, "BDCHAVE") == wChaveL && wLivrosVR == wLivros) {
                  V = VR;
                  fE = VR->FindField("BDCHAVELAN");
                  break;
                }
              }
            }
            if (!V || !fE ||
                !E->SearchKey("BDCODEMP;BDCHAVE", {Variant(CampoInteiro(V, "BDCODEMP")), Variant(fE->AsInteger())}))
              continue;
            const int wAlt = CampoInteiro(E, "BDALTCODTER");
            const int wTer = fT.AsInteger();
            if (!(wAlt == 1 || (wAlt == 0 && wTer != CampoInteiro(E, "BDCODTER")))) continue;
            int wNovo = 0;
            if (wPart->GetChaveImportacao(std::to_string(wTer), wNovo) && wNovo > 0 && wNovo != wTer)
              fT.SetAsInteger(wNovo);
          }
          L->Post();
        }
      }
      // i. Rows that point to the entry.
      if (TDAOFactory* C = dynamic_cast<TOKA_EMP_TC195PADRAOMGR*>(Agregado(E, o.DataSetC195)))
        RechaveiaColuna(static_cast<TOKA_EMP_TC195PADRAOMGR*>(C)->GetDAOVINCC197(), "BDCHAVE", E);
      for (TDAOFactory* d : a.ChaveEntrada) RechaveiaColuna(d, "BDCHAVE", E);
      RechaveiaColuna(a.LinhasRateio, "BDCHAVE", E);
      for (TDAOFactory* d : a.ChaveEntradaYK) RechaveiaColuna(d, "BDCHAVEYK", E);
      // j. Provider services of service entries against their automatic payroll links.
      ServicosContraFolha(E, wPart, a.ServicosPrestador, a.VinculosFolha);
    }
  }
}

bool TLancamentoItemPadraoMGR::ExcluiLancOnLineInconsistente() {
  using namespace uLancamentoItemPadraoImportacao_;
  const bool wBase = TLancamentoItemPadrao::ExcluiLancOnLineInconsistente();
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  TField* fIncon = FindField("BDINCONSISTENTE");
  if (fIncon && fIncon->AsString() == "1") {
    const TAuxiliares a = Auxiliares(FListaDAOOnLine, EhServico());
    auto* V = dynamic_cast<TTOL_OKA_EMP_TMOVPADRAOMGR*>(a.Vinculos);
    if (V) {
      const std::string wCampo = V->GetDescFieldChaveLanYK();
      // A provisional posting key is unique in the manager's staged rows; a posting made for the
      // item's partnership is staged under that company (the books its link names, with its account
      // update), so postings and their cost-centre rows go by the key alone.
      auto wApaga = [&](TDAOFactory* d, const std::string& prCampos, std::vector<Variant> prValores) {
        if (!d) return;
        while (d->SearchKey(prCampos, prValores)) d->Delete();
      };
      while (!wCampo.empty() && V->SearchKey("BDCODEMP;" + wCampo, {Variant(wEmp), Variant(wChave)})) {
        const int wChaveLan = V->GetCHAVE();
        const int wLivros = V->GetCODEMPNAB() > 0 ? V->GetCODEMPNAB() : wEmp;
        wApaga(a.UpdateConta, "BDCODEMP;BDCHAVELAN", {Variant(wLivros), Variant(wChaveLan)});
        wApaga(a.Lancamentos, "BDCHAVE", {Variant(wChaveLan)});
        wApaga(a.CentroCusto, "BDCHAVE", {Variant(wChaveLan)});
        // Back on this very link before deleting it (the searches above moved nothing of it).
        if (!V->SearchKey("BDCODEMP;" + wCampo + ";BDCHAVE", {Variant(wEmp), Variant(wChave), Variant(wChaveLan)}))
          break;
        V->Delete();
      }
    }
    // The staged apportionment lines of the entry, their links, postings and account updates.
    if (TDAOFactory* VR = a.VinculosRateio) {
      while (VR->SearchKey("BDCODEMP;BDCHAVELAN", {Variant(wEmp), Variant(wChave)})) {
        const int wChaveLan = CampoInteiro(VR, "BDCHAVE");
        const int wNab = CampoInteiro(VR, "BDCODEMPNAB");
        const int wLivros = wNab > 0 ? wNab : wEmp;
        VR->Delete();
        while (a.UpdateConta && a.UpdateConta->SearchKey("BDCODEMP;BDCHAVELAN", {Variant(wLivros), Variant(wChaveLan)}))
          a.UpdateConta->Delete();
        while (a.Lancamentos && a.Lancamentos->SearchKey("BDCHAVE", {Variant(wChaveLan)})) a.Lancamentos->Delete();
        while (a.CentroCusto && a.CentroCusto->SearchKey("BDCHAVE", {Variant(wChaveLan)})) a.CentroCusto->Delete();
      }
    }
    if (TDAOFactory* LR = a.LinhasRateio)
      while (LR->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)})) LR->Delete();
    ExcluiNotasFolhaEncenadas(wEmp, wChave);
  }
  if (fIncon) TTOL_OKA_EMP_TMOVPADRAOE115::ExcluiLancOnlineTolAjusteE115(this, FListaDAOOnLine, wChave, wEmp);
  return wBase;
}

}  // namespace escrita
