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
};

TAuxiliares Auxiliares(const std::vector<TDAOFactory*>& l) {
  TAuxiliares a;
  a.Lancamentos = Posicao(l, cLancamentos);
  a.Vinculos = Posicao(l, cVinculos);
  a.UpdateConta = Posicao(l, cUpdateConta);
  auto wYK = [&](TDAOFactory* d) {
    if (d && std::find(a.ChaveEntradaYK.begin(), a.ChaveEntradaYK.end(), d) == a.ChaveEntradaYK.end())
      a.ChaveEntradaYK.push_back(d);
  };
  if (l.size() > 10) {
    a.ServicosPrestador = Posicao(l, 4);
    a.VinculosFolha = Posicao(l, 5);
    for (size_t i : {size_t{5}, size_t{7}, size_t{9}, size_t{10}}) wYK(Posicao(l, i));
  } else if (l.size() > 9) {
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
      const TAuxiliares a = Auxiliares(I->FListaDAOOnLine);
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
            if (fT.IsNull() || !wPart || wPart->GetQtdChavesImportacao() == 0 || !a.Vinculos) continue;
            TDAOFactory* V = a.Vinculos;
            // The posting's link: its key in the books the link names.
            if (!V->SearchKey("BDCODEMPNAB;BDCHAVE",
                              {Variant(CampoInteiro(L, "BDCODEMP")), Variant(L->FN("BDCHAVE").AsInteger())}))
              continue;
            TField* fE = V->FindField(o.CampoChave);
            if (!fE || !E->SearchKey("BDCODEMP;BDCHAVE", {Variant(CampoInteiro(V, "BDCODEMP")), Variant(fE->AsInteger())}))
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
    const TAuxiliares a = Auxiliares(FListaDAOOnLine);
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
    ExcluiNotasFolhaEncenadas(wEmp, wChave);
  }
  if (fIncon) TTOL_OKA_EMP_TMOVPADRAOE115::ExcluiLancOnlineTolAjusteE115(this, FListaDAOOnLine, wChave, wEmp);
  return wBase;
}

}  // namespace escrita
