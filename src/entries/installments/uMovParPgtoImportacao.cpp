// Settlement postings of import sessions: each posting is staged in the session with a provisional
// key and transaction, and the import's confirmation gives them the keys of the accounting service.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_importacao {

// These indexes follow the order {wLan, wVinc, wUpd} in which GravaLancamentoImportacao fills
// FListaDAOOnLine. SetChaveLancamentoOnLineImportacao reads the managers back by them, so the
// indexes and that list have to change together.
constexpr int cLancamentos = 0;
constexpr int cVinculos = 1;
constexpr int cUpdateConta = 2;

// Gives 0 both for a column the data set lacks and for a null one, so callers can treat 0 as
// "none" without testing the field.
int Inteiro(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return (f && !f->IsNull()) ? f->AsInteger() : 0;
}

// The settlement table of a review-tree caption ("" when the caption names none).
std::string TabelaDaDescricao(const std::string& prDescricao) {
  // The caption is trimmed and upper-cased before the comparison: " Duplicata de entrada " gives
  // OKA_EMP_TMOVENTPARPGTO.
  const std::string d = AnsiUpperCase(Trim(prDescricao));
  struct TPar {
    const char* Sufixo;
    const char* Tabela;
  };
  static const TPar cPares[] = {{"DE SERVIÇO", "OKA_EMP_TMOVSERPARPGTO"},
                                {"DE ENTRADA", "OKA_EMP_TMOVENTPARPGTO"},
                                {"DE SAÍDA", "OKA_EMP_TMOVSAIPARPGTO"},
                                {"DE DEMAIS DOCUMENTOS", "OKA_EMP_TMOVF100PARPGTO"}};
  // Each beginning is joined with each suffix and the whole caption must be equal, so a caption
  // with further text after the suffix names no table.
  for (const char* wInicio : {"DUPLICATA ", "PAGAMENTO "})
    for (const auto& p : cPares)
      if (d == AnsiUpperCase(std::string(wInicio) + p.Sufixo)) return p.Tabela;
  return std::string();
}

// The settlement manager of table prTabela among the aggregated objects of prDAO (two levels).
TMovParPgtoMGR* ProcuraBaixaAgregada(TDAOFactory* prDAO, const std::string& prTabela, int prNivel = 0) {
  // Level 0 looks at the direct aggregates and level 1 at theirs, where the recursion stops. The
  // search goes depth first and the first match is returned, so the order of the aggregates
  // decides between two managers of the same table.
  for (TDAOFactory* a : prDAO->GetAggregates()) {
    if (!a) continue;
    // The class test has to come before the cast: the aggregates are of mixed classes, and
    // GetTabelas belongs to the settlement manager.
    if (a->InheritsFrom("TMovParPgtoMGR") && SameText(static_cast<TMovParPgtoMGR*>(a)->GetTabelas().Pagamento, prTabela))
      return static_cast<TMovParPgtoMGR*>(a);
    if (prNivel < 1)
      if (TMovParPgtoMGR* m = ProcuraBaixaAgregada(a, prTabela, prNivel + 1)) return m;
  }
  return nullptr;
}

}  // namespace movparpgto_importacao

TDAOFactory* TMovParPgtoMGR::GetDAOOnline(int prIndice) const {
  using namespace movparpgto_importacao;
  // The list is empty until the first posting is staged, so a manager that staged nothing gives
  // nullptr here and SetChaveLancamentoOnLineImportacao passes over it.
  if (prIndice < 0 || static_cast<size_t>(prIndice) >= FListaDAOOnLine.size()) return nullptr;
  return FListaDAOOnLine[static_cast<size_t>(prIndice)];
}

// Stages one side of a settlement. A provision call takes the provision accounts and the value it
// is given; another call takes the payment accounts and the row's paid value, plus the withheld
// taxes when prSomaRetencao is set. The debit and the credit of a row therefore come from separate
// calls.
void TMovParPgtoMGR::SetDAOOnLineImportacao(TDC prTDC, const TConf_Online_Lista& prContas, TipoLanOnline /*prTipoLan*/,
                                            TTipoHistVinc /*prHistVinc*/, bool prSomaRetencao, bool prProvisao,
                                            Currency prValor) {
  using namespace movparpgto_importacao;
  const int wEmpresa = Inteiro(*this, "BDCODEMP");
  const TDateTime wData = FieldByName("BDDATAPGTOPAR").AsDateTime();
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  // Both period checks must pass. A refusal returns before FVlrRetencao is changed, so a tax
  // refused here is not added to the nature side.
  if (!wContab->GetPodeContabilizarBaixaParcela(wEmpresa, wData, 100) || !wContab->GetPodeContabilizar(wEmpresa, 100, wData))
    return;

  int wDebito, wCredito;
  Currency wValor;
  if (prProvisao) {
    wDebito = prContas.wDebitoProv;
    wCredito = prContas.wCreditoProv;
    wValor = prValor;
    if ((wDebito == 0 && wCredito == 0) || wValor == Currency()) return;
    // The tax is added up here for the later call with prSomaRetencao, so the withheld taxes must
    // be staged before the nature side. With 950.00 paid and 50.00 withheld, the nature side is
    // staged with 1,000.00, the bank side with 950.00 and the provision side with 50.00.
    FVlrRetencao = FVlrRetencao + wValor;
  } else {
    wDebito = prContas.wDebitoPgto;
    wCredito = prContas.wCreditoPgto;
    wValor = FieldByName("BDVALORPGTOPAR").AsCurrency();
    if (prSomaRetencao) wValor = wValor + FVlrRetencao;
  }
  // D and D_PAG select the debit account; the other values of TDC fall to the credit account.
  const bool wDebitoLado = prTDC == TDC::D || prTDC == TDC::D_PAG;
  const int wConta = wDebitoLado ? wDebito : wCredito;
  if (wConta == 0) return;
  GravaLancamentoImportacao(wDebitoLado, wConta, wValor, prContas);
}

// Writes one side as three staged rows that share the provisional key: the posting, its link to
// the settlement and its account-update row. It makes no period check of its own; both callers do
// that first.
void TMovParPgtoMGR::GravaLancamentoImportacao(bool wDebitoLado, int wConta, Currency wValor,
                                               const TConf_Online_Lista& prContas) {
  using namespace movparpgto_importacao;
  const int wEmpresa = Inteiro(*this, "BDCODEMP");
  const TDateTime wData = FieldByName("BDDATAPGTOPAR").AsDateTime();
  FTIPOBAIXA_MGR = GetTipoBaixaParcela();

  // The three managers are created with the first posting and reused by the later ones, so the
  // rows of the whole session gather in the same data sets.
  if (FListaDAOOnLine.size() <= cUpdateConta) {
    // Staged rows of the session, owned by the manager but none of its details.
    const std::string wTabela = GetTabelas().Pagamento;
    auto l = LigacaoTabela("QNAB_EMPRESAS_TLAN", true, true, false, "", "TBLancamentoOnline" + wTabela);
    TDAOFactory* wLan = TDAOFactory::Create(this, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField);
    TDAOFactory* wVinc = nullptr;
    if (wTabela == "OKA_EMP_TMOVENTPARPGTO")
      wVinc = TTOL_OKA_EMP_TMOVENTPARPGTOMGR::CreateMgr(this, true);
    else if (wTabela == "OKA_EMP_TMOVSAIPARPGTO")
      wVinc = TTOL_OKA_EMP_TMOVSAIPARPGTOMGR::CreateMgr(this, true);
    else if (wTabela == "OKA_EMP_TMOVSERPARPGTO")
      wVinc = TTOL_OKA_EMP_TMOVSERPARPGTOMGR::CreateMgr(this, true);
    else
      wVinc = TTOL_OKA_EMP_TMOVDEMDOCPARPGTOMGR::CreateMgr(this, true);
    auto u = LigacaoTabela("TOL_UPDATE_CONTA", true, true, false, "", "TBUpdateConta" + wTabela);
    TDAOFactory* wUpd = TDAOFactory::Create(this, u.DataModule, u.DataSet, u.Tabela, 0, u.TypePost, u.OrderField);
    // Out of the aggregates, they are not met by the loops over GetAggregates, such as the one
    // that clears the details in GravaTemporarioNaBase. They are reached through FListaDAOOnLine.
    for (TDAOFactory* d : {wLan, wVinc, wUpd}) RemoveAggregateDAO(d);
    FListaDAOOnLine = {wLan, wVinc, wUpd};
  }

  // One provisional transaction per entry.
  const int wChaveEntrada = Inteiro(*this, "BDCHAVE");
  // A new number starts when the entry key differs from that of the previous posting, so the rows
  // of an entry must come together: entries 7, 7, 9 get transactions 1, 1, 2, and a later row of 7
  // would open transaction 3. The test for zero covers the first posting, whatever key
  // FChaveLanAnt holds.
  if (wChaveEntrada != FChaveLanAnt || FQtdTransacoes == 0) {
    ++FQtdTransacoes;
    FChaveLanAnt = wChaveEntrada;
  }
  // This counter is the provisional key. It ties the three rows together until the confirmation
  // replaces it in each of them.
  const int wChave = ++FChaveOnlineImportacao;
  const int wPlano = Inteiro(*this, "BDCODPLANOONLINE");
  int wParticipante = FCODTER_MGR;
  if (wParticipante <= 0) wParticipante = Inteiro(*this, "BDCODTER");

  TDAOFactory* wLan = FListaDAOOnLine[cLancamentos];
  wLan->Append();
  wLan->FN("BDCODEMP").SetAsInteger(wEmpresa);
  wLan->FN("BDCHAVE").SetAsInteger(wChave);
  // The chart and user columns stay unset when there is no positive value for them.
  if (const int wPla = GetCODPLAPADRAO(wPlano); wPla > 0) wLan->FN("BDCODPLAPADRAO").SetAsInteger(wPla);
  if (WP_CODIGOUSUARIO() > 0) wLan->FN("BDCODUSU").SetAsInteger(WP_CODIGOUSUARIO());
  if (wDebitoLado) {
    wLan->FN("BDDEBITO").SetAsInteger(wConta);
    // The participant goes on the posting when the configuration asks for one on this side and one
    // is known.
    if (prContas.wContaPartPgtoD > 0 && wParticipante > 0) wLan->FN("BDCODTERCEIROD").SetAsInteger(wParticipante);
  } else {
    wLan->FN("BDCREDITO").SetAsInteger(wConta);
    if (prContas.wContaPartPgtoC > 0 && wParticipante > 0) wLan->FN("BDCODTERCEIROC").SetAsInteger(wParticipante);
  }
  if (prContas.wPlanoHist > 0) {
    wLan->FN("BDCODHIST").SetAsInteger(prContas.wPlanoHist);
    if (prContas.wHistoricoPgto > 0) wLan->FN("BDCODTPHI").SetAsInteger(prContas.wHistoricoPgto);
  }
  wLan->FN("BDCOMPL").SetAsString(GetComplementoHistorico(FArrayComp, prContas.wCompHistPgto).substr(0, 250));
  wLan->FN("BDDATA").SetAsDateTime(wData);
  wLan->FN("BDVALOR").SetAsCurrency(wValor);
  const std::string wDoc = FNrDoc.IsNull() ? std::string() : FNrDoc.AsString();
  // This is a comparison of texts, not of numbers: "0" and a blank document leave BDDCTO unset,
  // while "123" is written, cut to 20 characters.
  if (wDoc > "0") wLan->FN("BDDCTO").SetAsString(wDoc.substr(0, 20));
  wLan->FN("BDTIPOLAN").SetAsInteger(100);
  wLan->FN("BDTRANSACAO").SetAsInteger(FQtdTransacoes);
  // The transaction stays open until the confirmation gives it its final number and writes "TRUE".
  wLan->FN("BDTRANFECHADA").SetAsString("FALSE");
  wLan->Post();

  TDAOFactory* wVinc = FListaDAOOnLine[cVinculos];
  wVinc->Append();
  wVinc->FN("BDCODEMP").SetAsInteger(wEmpresa);
  wVinc->FN("BDCHAVE").SetAsInteger(wChave);
  // In the link row BDCHAVE is the posting's key and BDCHAVELAN the entry's. The two are re-keyed
  // from different sources at confirmation.
  wVinc->FN("BDCHAVELAN").SetAsInteger(wChaveEntrada);
  wVinc->FN("BDORDEMPAR").SetAsInteger(Inteiro(*this, "BDORDEMPAR"));
  wVinc->FN("BDCODPGTOPAR").SetAsInteger(Inteiro(*this, "BDCODPGTOPAR"));
  wVinc->FN("BDCODEMPNAB").SetAsInteger(wEmpresa);
  wVinc->Post();

  TDAOFactory* wUpd = FListaDAOOnLine[cUpdateConta];
  wUpd->Append();
  wUpd->FN("BDCODEMP").SetAsInteger(wEmpresa);
  // Here BDCHAVELAN holds the posting's key, unlike in the link row, where it holds the entry's.
  wUpd->FN("BDCHAVELAN").SetAsInteger(wChave);
  if (TField* f = wUpd->FindField("BDCODPLANOONLINE")) f->SetAsInteger(wPlano);
  if (TField* f = wUpd->FindField("BDCHAVE")) f->SetAsInteger(prContas.wChave);
  if (TField* f = wUpd->FindField("BDCHAVETITULO")) f->SetAsInteger(prContas.wChaveConfig);
  if (TField* f = wUpd->FindField("BDTIPOLAN")) f->SetAsInteger(0);
  if (TField* f = wUpd->FindField("BDCLASSIFBUSCA")) f->SetAsString(prContas.wClassifBusca);
  if (TField* f = wUpd->FindField("BDCLASSIFTITULO")) f->SetAsString(prContas.wClassifTitulo);
  wUpd->Post();
  // The provisional key of the side staged last stays here; after a debit and a credit it is that
  // of the second one.
  FChaveContabilidade = wChave;
  // A settlement that replaces a stored one (SubstituiDuplicata): the stored one, with its links and
  // so its postings, is deleted when the session is written (GravaTemporarioNaBase), in the same
  // transaction as the new rows, never while the import can still be abandoned.
}

// Writes the session's rows, first deleting the stored settlements they replace. With none to
// replace, the base step does all the work.
bool TMovParPgtoMGR::GravaTemporarioNaBase() {
  if (FBaixasSubstituidas.empty()) return TMovParPgto::GravaTemporarioNaBase();
  const TTabelasBaixa t = GetTabelas();
  TConexaoBanco& c = Conexao();
  bool wOk;
  {
    // The links go first (their delete triggers take the postings), then the settlement's rows, so that
    // the session's row of the same key takes its place in the same unit of work.
    // The settlement's rural-producer row goes with it (the session brings the new one's).
    const std::string wProdutor =
        t.Pagamento == "OKA_EMP_TMOVF100PARPGTO" ? std::string() : t.Pagamento + "_PR";
    // The commit comes after the deletes and the base write, so an exception in either leaves this
    // block before it is reached.
    TEscopoTransacao wEscopo(c);
    for (const auto& [wEmp, wChave, wOrdem, wCod] : FBaixasSubstituidas) {
      // The list holds addresses, and the comparison with &t.Vinculo further down picks the key
      // column: the link table keeps the entry's key in BDCHAVELAN, the other two in BDCHAVE.
      for (const std::string* wTabela : {&t.Vinculo, &wProdutor, &t.Pagamento}) {
        if (wTabela->empty()) continue;
        TTextoSQL d("delete from ");
        d.Identificador(*wTabela);
        d << " where BDCODEMP = " << wEmp;
        if (wTabela == &t.Vinculo)
          d << " and BDCHAVELAN = ";
        else
          d << " and BDCHAVE = ";
        d << wChave << " and BDORDEMPAR = " << wOrdem << " and BDCODPGTOPAR = " << wCod;
        c.ExecSQL(d.Texto());
      }
    }
    wOk = TMovParPgto::GravaTemporarioNaBase();
    wEscopo.Commit();
  }
  // Cleared after the commit, so a write that raised an exception still has the list of
  // settlements to delete.
  FBaixasSubstituidas.clear();
  // Staged rows leave memory once the unit of work is over (as the framework's own step does).
  if (GetHugeFileForTpIntegracao() && !c.InTransaction()) {
    // Inside a transaction opened by a caller the rows are kept, since that unit of work has not
    // ended yet.
    pLimparDao();
    for (TDAOFactory* f : GetAggregates())
      if (f->GetHugeFileForTpIntegracao() && f->GetPostAggregate()) f->pLimparDao();
  }
  return wOk;
}

// Runs at the confirmation of the import. For each settlement manager found in the list it first
// gives the postings their keys, then carries these into the link and update rows, and last
// numbers the transactions. The second step depends on the key changes recorded by the first.
void TMovParPgtoMGR::SetChaveLancamentoOnLineImportacao(TComponent* prOwner,
                                                        const std::vector<TDAOFactory*>& prListaDAO) {
  using namespace movparpgto_importacao;
  std::unique_ptr<TUtilImportacao_Padrao_Treeview> wUtil(new TUtilImportacao_Padrao_Treeview(prOwner));
  std::map<int, int> wMatrizes;  // company -> head office, read once each
  for (TDAOFactory* d : prListaDAO) {
    if (!d || d->RecordCount() == 0) continue;
    TMovParPgtoMGR* B = nullptr;
    const std::string wTabela = TabelaDaDescricao(d->GetDescricaoTreeViewImportacao());
    const std::string wDescr = AnsiUpperCase(Trim(d->GetDescricaoTreeViewImportacao()));
    if (!wTabela.empty()) {
      // Under a "PAGAMENTO" caption the object is itself the settlement manager; under "DUPLICATA"
      // the manager is looked for among its aggregates.
      if (wDescr.rfind("PAGAMENTO", 0) == 0) {
        if (d->InheritsFrom("TMovParPgtoMGR")) B = static_cast<TMovParPgtoMGR*>(d);
      } else {
        B = ProcuraBaixaAgregada(d, wTabela);
      }
    } else if (d->InheritsFrom("TLancamentoServicoMGR")) {
      B = ProcuraBaixaAgregada(d, "OKA_EMP_TMOVSERPARPGTO");
    }
    if (!B) continue;
    TDAOFactory* wLan = B->GetDAOOnline(cLancamentos);
    // A manager without staged postings is left before any key is asked for, so no numbers are
    // reserved for it.
    if (!wLan || wLan->RecordCount() == 0) continue;
    TDAOFactory* wVinc = B->GetDAOOnline(cVinculos);
    TDAOFactory* wUpd = B->GetDAOOnline(cUpdateConta);
    TContabilizacaoMGR* wContab = B->Criar_Contabilizacao(100);
    TConexaoBanco& c = B->Conexao();

    // Posting keys: one block per company of the staged postings. Collected first, since a new key
    // may equal the provisional key of a row not yet re-keyed.
    wLan->SetIndexFieldNamesProperty("");
    std::map<int, int> wQtdEmpresa;
    std::vector<int> wEmpresas;
    for (wLan->First(); !wLan->Eof(); wLan->Next()) {
      const int e = wLan->FN("BDCODEMP").AsInteger();
      wEmpresas.push_back(e);
      ++wQtdEmpresa[e];
    }
    std::map<int, int> wProxima;
    // The result is used as the first key of the block: with three postings and 501 returned, the
    // rows get 501, 502 and 503.
    for (const auto& [e, q] : wQtdEmpresa) wProxima[e] = wContab->GetChaveLancamento(e, q, false);
    size_t i = 0;
    // The new keys go through SetChaveServidor, and the lookups below ask wLan for the new key of
    // a provisional one, so this loop has to come before them.
    for (wLan->First(); !wLan->Eof(); wLan->Next()) wUtil->SetChaveServidor(wLan, wProxima[wEmpresas[i++]]++);

    auto wNovaLan = [&](TField& f, int& prNova) {
      // A null, unknown or non-positive key gives false, and the calling loop then leaves that
      // column as it is.
      return !f.IsNull() && wLan->GetChaveImportacao(f.AsString(), prNova) && prNova > 0;
    };
    if (wVinc) {
      wVinc->SetIndexFieldNamesProperty("");
      for (wVinc->First(); !wVinc->Eof(); wVinc->Next()) {
        int wNovaL = 0, wNovaE = 0;
        const bool wMudaL = wNovaLan(wVinc->FN("BDCHAVE"), wNovaL);
        TField& fE = wVinc->FN("BDCHAVELAN");
        // The entry's key is translated when the entry is a separate object that has recorded key
        // changes. For a "PAGAMENTO" object d and B are the same, and the link keeps its entry
        // key.
        const bool wMudaE = d != B && d->GetQtdChavesImportacao() > 0 && !fE.IsNull() &&
                            d->GetChaveImportacao(fE.AsString(), wNovaE) && wNovaE > 0;
        if (!wMudaL && !wMudaE) continue;
        wVinc->Edit();
        if (wMudaL) wVinc->FN("BDCHAVE").SetAsInteger(wNovaL);
        if (wMudaE) wVinc->FN("BDCHAVELAN").SetAsInteger(wNovaE);
        wVinc->Post();
      }
    }
    if (wUpd) {
      wUpd->SetIndexFieldNamesProperty("");
      for (wUpd->First(); !wUpd->Eof(); wUpd->Next()) {
        int wNova = 0;
        if (!wNovaLan(wUpd->FN("BDCHAVELAN"), wNova)) continue;
        wUpd->Edit();
        wUpd->FN("BDCHAVELAN").SetAsInteger(wNova);
        wUpd->Post();
      }
    }

    // Transaction numbers from each company's head office: as many as the staged transactions of
    // its postings, in the postings' order.
    auto wMatriz = [&](int e) {
      auto p = wMatrizes.find(e);
      if (p != wMatrizes.end()) return p->second;
      TTextoSQL w("Select bdCODMATRIZ from TEMPRESAS where bdCODEMP = ");
      w << e;
      const Variant v = c.ValorSQL(w.Texto());
      // A company without a head office counts as its own.
      const int m = (!v.IsNull() && v.AsInteger() > 0) ? v.AsInteger() : e;
      wMatrizes[e] = m;
      return m;
    };
    std::map<int, int> wQtdTrans;  // head office -> staged transactions
    {
      std::map<int, std::string> wAnterior;
      for (wLan->First(); !wLan->Eof(); wLan->Next()) {
        const int m = wMatriz(wLan->FN("BDCODEMP").AsInteger());
        const std::string t = wLan->FN("BDTRANSACAO").AsString();
        auto a = wAnterior.find(m);
        // Counts the changes of the provisional number within each head office, not the distinct
        // numbers: 1, 1, 2 counts two transactions.
        if (a == wAnterior.end() || a->second != t) ++wQtdTrans[m];
        wAnterior[m] = t;
      }
    }
    std::map<int, int> wTransacao;  // head office -> number of the current transaction
    // GetChaveTransacao's result is used as the last number of the block, so the quantity is taken
    // off and each transaction adds one before use. For three transactions and a result of 120 the
    // start is 117 and the numbers are 118, 119 and 120.
    for (const auto& [m, q] : wQtdTrans) wTransacao[m] = wContab->GetChaveTransacao(m, q) - q;
    std::map<int, std::string> wAnterior;
    for (wLan->First(); !wLan->Eof(); wLan->Next()) {
      const int m = wMatriz(wLan->FN("BDCODEMP").AsInteger());
      const std::string t = wLan->FN("BDTRANSACAO").AsString();
      auto a = wAnterior.find(m);
      // This is the same test as in the counting pass. If the two differed, the numbers would
      // leave the reserved block or leave part of it unused. The provisional number is read before
      // the row is edited, so the comparison does not meet a final one.
      if (a == wAnterior.end() || a->second != t) ++wTransacao[m];
      wAnterior[m] = t;
      wLan->Edit();
      wLan->FN("BDTRANSACAO").SetAsInteger(wTransacao[m]);
      wLan->FN("BDTRANFECHADA").SetAsString("TRUE");
      wLan->Post();
    }
  }
}

}  // namespace escrita
