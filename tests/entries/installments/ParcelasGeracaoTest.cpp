// Installments of incoming, outgoing and service entries: bindings, generation from a payment plan
// with the withholdings the company spreads, the installments of imported service notes, the rebuild
// after the user changes one installment, the trimming operations and the set-based generation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Valores.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace parcelas_geracao_test {

using teste::Moeda;

// A company with the flags of the withholdings it spreads over installments.
struct TEmpresaParcelas {
  // Held by reference, so the database must be declared before this struct and outlive it.
  teste::TBancoTeste& Banco;
  // Owner of the DAO below and of the managers the tests create with it; they are released along
  // with it, which is why the tests keep raw pointers and delete nothing.
  TComponent Dono{nullptr};
  TSQLMGR* Dao = nullptr;

  // prFlags lists tax names separated by spaces, in any order. They are found by substring search,
  // which works because none of the seven names is contained in another. The three numbers fill
  // the company's basis columns, where the tests use 1 for cash basis.
  explicit TEmpresaParcelas(teste::TBancoTeste& prBanco, const std::string& prFlags = "",
                            int prTipoApRet = 0, int prTipoApIR = 0, int prTipoApIRTom = 0)
      : Banco(prBanco) {
    // The company row has to exist before the updates below can switch its flags on.
    Banco.Conexao().ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDTIPOAPURACAORET, BDTIPOAPURACAORETIR, "
                            "BDTIPOAPURACAORETIRTOM) VALUES (1, 'Empresa', " + std::to_string(prTipoApRet) + ", " +
                            std::to_string(prTipoApIR) + ", " + std::to_string(prTipoApIRTom) + ")");
    for (const char* t : {"PIS", "COFINS", "CSLL", "IRRF", "ISSQN", "INSS", "FUNRURAL"})
      if (prFlags.find(t) != std::string::npos)
        Banco.Conexao().ExecSQL(std::string("UPDATE TEMPRESAS SET BDRETPAR") + t + " = 'TRUE' WHERE BDCODEMP = 1");
    // Opened last, so that the row read already has the flags. A later change to TEMPRESAS is seen
    // after the command is given again.
    Dao = TSQLMGR::CreateMgr(&Dono);
    Dao->CommandText("select * from TEMPRESAS where BDCODEMP = 1");
  }
};

// Due days as text, the form in which GerarParcelas takes them, so a test can also pass an entry
// that is no number. The caller owns the list and must keep it alive during the call.
std::unique_ptr<TStringList> Dias(std::initializer_list<const char*> prDias) {
  auto w = std::make_unique<TStringList>();
  for (const char* d : prDias) w->Add(d);
  return w;
}

// A copy of one installment row, independent of the cursor. Linhas and the expected tables fill it
// by position, so reordering the members would silently swap values of the same type, such as
// Valor and Bruto.
struct TLinhaParcela {
  // Ordem counts the rows from 1, while Numero is the installment number and is 0 for a down
  // payment. With a down payment the two differ by one.
  int Ordem, Numero;
  Currency Valor, Bruto, Pis;
  TDateTime Vencto;
};

// Reads the rows from first to last and leaves the cursor at the end. A test that then reads the
// manager's current row has to position it again, and one that checks the position must do so
// before this call.
std::vector<TLinhaParcela> Linhas(TMovParMGR* prMgr) {
  std::vector<TLinhaParcela> w;
  for (prMgr->First(); !prMgr->Eof(); prMgr->Next())
    w.push_back({prMgr->GetORDEMPAR(), prMgr->GetPARCELAPAR(), prMgr->GetVALORPAR(), prMgr->GetVALORBRUTO(),
                 prMgr->GetVALORRETPIS(), prMgr->GetDATAVENCTOPAR()});
  return w;
}

// Records the settlement requests instead of settling.
class TPagamentosSerRegistrados_PG : public TMovParPgtoSerMGR {
  KVT_CLASS(TPagamentosSerRegistrados_PG, TMovParPgtoSerMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoSerMGR)
  void GerarPagamentoBaixa(const TDadosBaixaParcelamento& prDados) override { Pedidos.push_back(prDados); }
  // Copies of the requests in the order received, so a test can check both how many settlements
  // were asked for and with which values.
  std::vector<TDadosBaixaParcelamento> Pedidos;
};

}  // namespace parcelas_geracao_test

using namespace parcelas_geracao_test;

// Checks what CreateMgr binds for its combinations of flags. The third flag alone gives
// tpIntegracao, the second gives tpMemory and wins when both are set, and the fifth sends the
// outgoing import to the session table.
TEST(ParcelasGeracao, BindingsOfTheThreeKinds) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  struct TCaso {
    TMovParMGR* Mgr;
    const char* Tabela;
    const char* DataSet;
    TTypePost Tipo;
    const char* Pgto;
    const char* Processo;
    const char* Lock;
    TFieldType NrDoc;  // ftUnknown: no import structure
  };
  const std::vector<TCaso> wCasos = {
      {TMovParEntMGR::CreateMgr(&wDono, true, false, true), "OKA_EMP_TMOVENTPAR", "tbOKA_EMP_TMOVENTPAR", tpIntegracao,
       "OKA_EMP_TMOVENTPARPGTO", "Duplicata de entrada", "frLancamentoEntrada", ftInteger},
      {TMovParSaiMGR::CreateMgr(&wDono, true, false, true), "OKA_EMP_TMOVSAIPAR", "tbOKA_EMP_TMOVSAIPAR", tpIntegracao,
       "OKA_EMP_TMOVSAIPARPGTO", "Duplicata de saída", "frLancamentoSaida", ftInteger},
      {TMovParSerMGR::CreateMgr(&wDono, true, false, true), "OKA_EMP_TMOVSERPAR", "tbOKA_EMP_TMOVSERPAR", tpIntegracao,
       "OKA_EMP_TMOVSERPARPGTO", "Duplicata de serviço", "frLancamentoServico", ftString},
      // the in-memory numbering wins over the import mode
      {TMovParSerMGR::CreateMgr(&wDono, false, true, true), "OKA_EMP_TMOVSERPAR", "tbOKA_EMP_TMOVSERPAR", tpMemory,
       "OKA_EMP_TMOVSERPARPGTO", "Duplicata de serviço", "frLancamentoServico", ftUnknown},
      // bulk outgoing import: the session table under the table's dataset name
      {TMovParSaiMGR::CreateMgr(&wDono, true, false, true, true), "TMP_OKA_EMP_TMOVSAIPAR_TEMP", "tbOKA_EMP_TMOVSAIPAR",
       tpIntegracao, "OKA_EMP_TMOVSAIPARPGTO", "Duplicata de saída", "frLancamentoSaida", ftUnknown},
  };
  for (const auto& c : wCasos) {
    // Names table and mode in a failure message, since the service table occurs in two cases.
    SCOPED_TRACE(c.Tabela + std::string(" ") + std::to_string(c.Tipo));
    EXPECT_EQ(c.Mgr->GetTableName(), c.Tabela);
    EXPECT_EQ(c.Mgr->GetDataSetName(), c.DataSet);
    EXPECT_EQ(c.Mgr->GetTypePost(), c.Tipo);
    // Just the in-memory mode numbers its rows by itself, so it alone names a field for that.
    EXPECT_EQ(c.Mgr->GetOrderField(), c.Tipo == tpMemory ? "bdORDEMPAR" : "");
    EXPECT_EQ(c.Mgr->GetTablePgto(), c.Pgto);
    EXPECT_EQ(c.Mgr->GetNomeProcesso(), c.Processo);
    EXPECT_EQ(c.Mgr->GetProcessoBloqueioLanc(), c.Lock);
    EXPECT_EQ(c.Mgr->GetFieldsContainerName(), "FCMovPar");
    EXPECT_EQ(c.Mgr->GetTipoAgregacaoTreeView(), 2);
    if (c.NrDoc != ftUnknown) {
      // The import structure adds the document number column: an integer for entries, a string for
      // services. The dataset is open but has no rows yet.
      ASSERT_NE(c.Mgr->FindField("bdNRDOC"), nullptr);
      EXPECT_EQ(c.Mgr->FN("bdNRDOC").DataType(), c.NrDoc);
      EXPECT_TRUE(c.Mgr->IsEmpty());
    }
  }
  // The checks from here on pick cases by position: the last one, 3 and 0. A case added to the
  // list or moved within it changes which manager they look at.
  auto* wBulk = wCasos.back().Mgr;
  EXPECT_TRUE(wBulk->GetHugeFileForTpIntegracao());
  EXPECT_EQ(wBulk->GetPacketRecords(), 2000);
  EXPECT_TRUE(wBulk->GravaTemporarioNaBase());
  // The in-memory rows are also indexed by order number; the import rows are found by company and
  // key.
  EXPECT_EQ(wCasos[3].Mgr->GetIndexFieldNamesEspecifico(), "BDCODEMP;BDCHAVE;BDORDEMPAR");
  EXPECT_EQ(wCasos[0].Mgr->GetIndexFieldNamesEspecifico(), "BDCODEMP;BDCHAVE");
}

// The setter may be called for all three kinds. Where the table has no Funrural column the value
// is dropped without an error and reads back as zero, so shared code need not ask for the kind
// first.
TEST(ParcelasGeracao, FunruralOnlyWhereTheTableHasIt) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  for (TMovParMGR* w : std::vector<TMovParMGR*>{TMovParSaiMGR::CreateMgr(&wDono, true, true),
                                                TMovParSerMGR::CreateMgr(&wDono, true, true),
                                                TMovParEntMGR::CreateMgr(&wDono, true, true)}) {
    SCOPED_TRACE(w->GetTableName());
    // Just the incoming table has the column, so its manager alone keeps the 1.50.
    const bool wTem = w->GetTableName() == "OKA_EMP_TMOVENTPAR";
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(1);
    w->SetORDEMPAR(1);
    EXPECT_NO_THROW(w->SetVALORRETFUNRURAL(Moeda("1,5")));
    w->Post();
    EXPECT_EQ(w->GetVALORRETFUNRURAL(), wTem ? Moeda("1,5") : Currency());
  }
}

// Runs one generation per case with its own database and company, then compares the rows one by
// one. The flags decide whether a withholding given to setRetencoes is deducted; without the flag
// the 6.50 of PIS leaves net, gross and PIS columns as if none existed.
TEST(ParcelasGeracao, SplitsWithholdingsDownPaymentAndDueDates) {
  const TDateTime w10Jan = EncodeDate(2025, 1, 10);
  struct TCaso {
    const char* Nome;
    const char* Flags;
    double Pis;
    // Counts the down payment too: 4 with 100.00 down means one row of 100.00 and (1000 - 100) / 3
    // = 300.00 in each of the other three.
    int Qtd;
    double Entrada;
    bool ListaDias;
    std::vector<TLinhaParcela> Esperado;
  };
  // Gross, net and PIS are each divided from their own total. The spare cent of the gross goes to
  // the first row (333.34, 333.33, 333.33) and that of the PIS to the last (3.33, 3.33, 3.34),
  // while the net is 990 / 3 = 330.00. The totals agree, 1000 - 10 = 990, but a single row can
  // differ by a cent.
  const std::vector<TCaso> wCasos = {
      {"1000 em 3", "", 0, 3, 0, false,
       {{1, 1, Moeda("333,34"), Moeda("333,34"), {}, w10Jan + 30}, {2, 2, Moeda("333,33"), Moeda("333,33"), {}, w10Jan + 60},
        {3, 3, Moeda("333,33"), Moeda("333,33"), {}, w10Jan + 90}}},
      {"PIS espalhado", "PIS", 6.5, 2, 0, false,
       {{1, 1, Moeda("496,75"), Moeda("500"), Moeda("3,25"), w10Jan + 30}, {2, 2, Moeda("496,75"), Moeda("500"), Moeda("3,25"), w10Jan + 60}}},
      {"PIS sem dedução", "", 6.5, 2, 0, false,
       {{1, 1, Moeda("500"), Moeda("500"), {}, w10Jan + 30}, {2, 2, Moeda("500"), Moeda("500"), {}, w10Jan + 60}}},
      {"entrada", "", 0, 4, 100, false,
       {{1, 0, Moeda("100"), Moeda("100"), {}, EncodeDate(2025, 1, 5)}, {2, 1, Moeda("300"), Moeda("300"), {}, w10Jan + 30},
        {3, 2, Moeda("300"), Moeda("300"), {}, w10Jan + 60}, {4, 3, Moeda("300"), Moeda("300"), {}, w10Jan + 90}}},
      {"lista de dias", "", 0, 3, 0, true,
       {{1, 1, Moeda("333,34"), Moeda("333,34"), {}, EncodeDate(2025, 2, 9)},
        {2, 2, Moeda("333,33"), Moeda("333,33"), {}, EncodeDate(2025, 3, 11)},
        {3, 3, Moeda("333,33"), Moeda("333,33"), {}, EncodeDate(2025, 4, 10)}}},
      {"10,00 espalhados", "PIS", 10, 3, 0, false,
       {{1, 1, Moeda("330"), Moeda("333,34"), Moeda("3,33"), w10Jan + 30}, {2, 2, Moeda("330"), Moeda("333,33"), Moeda("3,33"), w10Jan + 60},
        {3, 3, Moeda("330"), Moeda("333,33"), Moeda("3,34"), w10Jan + 90}}},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    teste::TBancoTeste wBanco;
    TEmpresaParcelas wEmp(wBanco, c.Flags);
    auto* w = TMovParEntMGR::CreateMgr(&wEmp.Dono, true, true);
    // Has to come before the generation, which takes the withheld amounts from the manager. The
    // first value is the PIS and the seventh the Funrural; the kind of movement follows.
    w->setRetencoes(c.Pis, 0, 0, 0, 0, 0, 0, tmEntradas);
    auto wDias = Dias({"30", "60", "90"});
    // Due dates come either from a fixed step or from the list of days, so a case passes one and
    // leaves the other empty. Both count from 10 January: 30, 60 and 90 days give 9 February, 11
    // March and 10 April. The down payment falls on its own date, 5 January.
    w->GerarParcelas(Variant(1), Variant(7), Variant(c.Qtd), c.ListaDias ? Variant() : Variant(30), Variant(),
                     1000.0, c.Entrada, EncodeDate(2025, 1, 5), w10Jan, wEmp.Dao, c.ListaDias ? wDias.get() : nullptr,
                     "NF 55");
    auto wLinhas = Linhas(w);
    ASSERT_EQ(wLinhas.size(), c.Esperado.size());
    Currency wTotal;
    for (size_t i = 0; i < wLinhas.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(wLinhas[i].Ordem, c.Esperado[i].Ordem);
      EXPECT_EQ(wLinhas[i].Numero, c.Esperado[i].Numero);
      EXPECT_EQ(wLinhas[i].Valor, c.Esperado[i].Valor);
      EXPECT_EQ(wLinhas[i].Bruto, c.Esperado[i].Bruto);
      EXPECT_EQ(wLinhas[i].Pis, c.Esperado[i].Pis);
      EXPECT_EQ(wLinhas[i].Vencto, c.Esperado[i].Vencto);
      wTotal += wLinhas[i].Valor;
    }
    // PIS is the sole tax in these cases, so an empty flag text is enough to tell that nothing is
    // deducted. The 6.50 spread gives 993.50, the 6.50 without the flag still 1000.00.
    EXPECT_EQ(wTotal, Currency(1000.0) - (std::string(c.Flags).empty() ? Currency() : Currency(c.Pis)));
    // the down payment carries no duplicata number, the installments the document's
    w->First();
    // Linhas left the cursor at the end, hence the call to First before this check.
    EXPECT_EQ(w->GetDUPLICATAPAR(), c.Entrada > 0 ? "" : "NF 55");
    // An empty plan argument is stored as null, not as plan 0.
    EXPECT_TRUE(w->FN("BDCODIGOPLA").IsNull());
  }
}

TEST(ParcelasGeracao, RegenerationEditsInPlaceAndFunruralAddsUp) {
  teste::TBancoTeste wBanco;
  TEmpresaParcelas wEmp(wBanco, "FUNRURAL PIS");
  auto* w = TMovParEntMGR::CreateMgr(&wEmp.Dono, true, true);
  // Stands for the company field of the entry screen, from which the manager reads the company
  // code when it compares or rebuilds installments.
  TEdit wEditEmp(nullptr);
  wEditEmp.SetText("1");
  w->SetCODEMPMGR(&wEditEmp);  // the company of the checks
  w->setRetencoes(10, 0, 0, 0, 0, 0, 10, tmEntradas);
  // The second pass must find the three rows of the first and edit them; appending would leave
  // six.
  for (int i = 0; i < 2; ++i)
    w->GerarParcelas(Variant(1), Variant(7), Variant(3), Variant(30), Variant(2), 1000.0, 0, TDateTime(),
                     EncodeDate(2025, 1, 10), wEmp.Dao, nullptr, "");
  ASSERT_EQ(w->RecordCount(), 3);
  Currency wFun;
  for (w->First(); !w->Eof(); w->Next()) wFun += w->GetVALORRETFUNRURAL();
  // 10.00 over three does not divide evenly, yet the parts add up to the exact amount, also after
  // the second pass.
  EXPECT_EQ(wFun, Moeda("10"));
  EXPECT_EQ(w->FN("BDCODIGOPLA").AsInteger(), 2);
  // False means the rows hold the withholdings set on the manager, here 10.00 of PIS plus 10.00 of
  // Funrural. Together they leave 1000 - 20 = 980.00 for the installments.
  EXPECT_FALSE(w->fRefazParcelasRetencao());
  EXPECT_EQ(w->getTotalRetencoes(), Moeda("20"));
  EXPECT_EQ(w->getTotalParcelas(), Moeda("980"));
  // a service movement never carries Funrural
  w->setRetencoes(10, 0, 0, 0, 0, 0, 10, tmServicoRecebidos);
  EXPECT_TRUE(w->fRefazParcelasRetencao());  // the rows still hold the 10,00 of Funrural
}

// On cash basis the company should spread the taxes concerned, and the manager names those whose
// flag is missing. ApRet 1 asks for PIS, COFINS and CSLL, and ApIRTom 1 adds IRRF for an incoming
// entry; the third case lacks IRRF but has ApIRTom 0, so nothing is said.
TEST(ParcelasGeracao, CashBasisWarningsAndGenerationGoesOn) {
  struct TCaso {
    const char* Flags;
    int ApRet, ApIRTom;
    const char* Texto;  // empty: no dialog
  };
  const std::vector<TCaso> wCasos = {
      {"COFINS CSLL IRRF", 1, 0,
       "Tipo de apuração das retenções: Regime de caixa, dedução de PIS não está marcada no cadastro da empresa!\r"
       "^R^ecalcular as parcelas após alterar o cadastro da empresa"},
      {"PIS", 1, 1,
       "Tipo de apuração das retenções: Regime de caixa, deduções de Cofins, CSLL, IRRF não estão marcadas no cadastro "
       "da empresa!\r^R^ecalcular as parcelas após alterar o cadastro da empresa"},
      {"PIS COFINS CSLL", 1, 0, ""},
  };
  for (const auto& c : wCasos) {
    teste::TBancoTeste wBanco;
    TEmpresaParcelas wEmp(wBanco, c.Flags, c.ApRet, 0, c.ApIRTom);
    TRespondedorRoteiro wRoteiro;
    // Installed before the generation so that the dialogs are recorded by the script and can be
    // read back afterwards.
    TInstalaRespondedor wInstala(wRoteiro);
    auto* w = TMovParEntMGR::CreateMgr(&wEmp.Dono, true, true);
    // The kind of entry selects the income tax basis: an incoming entry looks at
    // BDTIPOAPURACAORETIRTOM, the column ApIRTom fills.
    w->SetTipoLan(tlEntrada);
    w->GerarParcelas(Variant(1), Variant(7), Variant(2), Variant(30), Variant(), 100.0, 0, TDateTime(),
                     EncodeDate(2025, 1, 10), wEmp.Dao, nullptr, "");
    // The dialog is a warning and does not stop the work: both installments exist in all three
    // cases.
    EXPECT_EQ(w->RecordCount(), 2);
    if (*c.Texto) {
      ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
      EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, c.Texto);
    } else {
      EXPECT_TRUE(wRoteiro.Dialogos().empty());
    }
  }
}

// The plan is checked before the first row is written, so a bad day in the middle of a list leaves
// no half-made set behind. All cases share one manager, and a row left by one of them would show
// up in the next.
TEST(ParcelasGeracao, BadPlansWriteNothing) {
  teste::TBancoTeste wBanco;
  TEmpresaParcelas wEmp(wBanco);
  auto* w = TMovParEntMGR::CreateMgr(&wEmp.Dono, true, true);
  auto wCurta = Dias({"30", "60"});
  auto wTexto = Dias({"30", "x", "90"});
  // An empty list, not a null one: together with the missing step it leaves no way to get a due
  // date.
  auto wVazia = Dias({});
  struct TCaso {
    const char* Nome;
    int Qtd;
    double Entrada;
    Variant Passo;
    const TStringList* Lista;
  };
  const std::vector<TCaso> wCasos = {
      {"zero parcelas", 0, 0, Variant(30), nullptr},
      {"entrada com uma parcela", 1, 10, Variant(30), nullptr},
      {"lista curta", 3, 0, Variant(), wCurta.get()},
      {"dia não numérico", 3, 0, Variant(), wTexto.get()},
      {"sem lista nem passo", 3, 0, Variant(), wVazia.get()},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    // Caught by hand because the text matters too: the part searched for is common to the
    // masculine and feminine forms of the word, in singular and plural.
    try {
      w->GerarParcelas(Variant(1), Variant(7), Variant(c.Qtd), c.Passo, Variant(), 1000.0, c.Entrada, TDateTime(),
                       EncodeDate(2025, 1, 10), wEmp.Dao, c.Lista, "");
      ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find("inválid"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(w->IsEmpty());
  }
  // a net value of zero is no error: nothing to generate
  w->GerarParcelas(Variant(1), Variant(7), Variant(0), Variant(), Variant(), 0.0, 0, TDateTime(),
                   EncodeDate(2025, 1, 10), wEmp.Dao, nullptr, "");
  // The first case above fails with the same count of 0, so the net value is looked at before the
  // count: with nothing to divide, a missing plan does not matter.
  EXPECT_TRUE(w->IsEmpty());
}

// Each call adds one installment of an imported note and, when the data bring a payment, asks the
// settlement manager to settle it. That manager is replaced by the recording one, so the request
// can be examined field by field.
TEST(ParcelasGeracao, ImportedServiceNoteInstallments) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParSerMGR::CreateMgr(&wDono, true, true);
  auto* wPgto = TDAOFactory::CriaDAO<TPagamentosSerRegistrados_PG>(&wDono, "dmYKEmpresaCadastro",
                                                                    "tbOKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSERPARPGTO",
                                                                    0, tpMemory, "bdCODPGTOPAR");
  // Must be in place before the call that brings a payment; the request goes to the manager set
  // here.
  w->SetMovParPgtoSerMGR(wPgto);
  // PIS is 10.00 and Funrural 5.00, so that the check at the end can tell that a service leaves
  // the Funrural out.
  w->setRetencoes(10, 0, 0, 0, 0, 0, 5, tmServicoEmitidos);
  TDadosCabecalhoSLImportacao wNota;
  wNota.CODEMP = 1;
  wNota.CHAVE = 9;
  wNota.VALORNOTA = Moeda("1000");
  wNota.NUMDOC = "123";
  TDadosParcelamentoNFS wParc;
  wParc.ValorParcela = Moeda("330");
  // The note less its withholdings: 1000 - 10 = 990.00, of which the 330.00 above is a third.
  wParc.ValorNotaSemRetencao = Moeda("990");
  wParc.QtdParcelas = 3;
  // Day, month, year as text; the due date checked below is 10 February.
  wParc.DataVencimento = "10/02/2025";

  // a note value without withholdings of zero writes nothing
  TDadosParcelamentoNFS wZero = wParc;
  wZero.ValorNotaSemRetencao = Currency();
  // Tried on the empty dataset first, so the check after it shows that the error came before any
  // row was added.
  EXPECT_THROW(w->GeraParcelaImpNFS(1, 0, 5102, 8, "Tomador", wNota, wZero), Exception);
  EXPECT_TRUE(w->IsEmpty());

  // The first argument is the order number and the second the payment plan, where 0 is stored as
  // null and 3 is kept.
  w->GeraParcelaImpNFS(1, 0, 5102, 8, "Tomador", wNota, wParc);
  w->GeraParcelaImpNFS(2, 3, 5102, 8, "Tomador", wNota, wParc);
  // Payment data are set from the third call on, which is why exactly one settlement is recorded
  // although three installments are generated.
  wParc.DataPagamento = "15/03/2025";
  wParc.ValorPago = Moeda("330");
  wParc.CodPlanoOnline = 4;
  wParc.ChaveConfOnline = 12;
  w->GeraParcelaImpNFS(3, 0, 5102, 8, "Tomador", wNota, wParc);
  auto wLinhas = Linhas(w);
  ASSERT_EQ(wLinhas.size(), 3u);
  EXPECT_EQ(wLinhas[0].Bruto, Moeda("333,33"));
  // 10 / 3 gives 3.33 for the first two rows; the last takes 10 - 2 x 3.33 = 3.34, and the
  // settlement request carries that same 3.34.
  EXPECT_EQ(wLinhas[0].Pis, Moeda("3,33"));
  EXPECT_EQ(wLinhas[2].Pis, Moeda("3,34"));  // the last absorbs the residue
  w->First();
  EXPECT_TRUE(w->FN("BDCODIGOPLA").IsNull());
  w->Next();
  EXPECT_EQ(w->GetCODIGOPLA(), 3);
  EXPECT_EQ(wLinhas[1].Vencto, EncodeDate(2025, 2, 10));
  ASSERT_EQ(wPgto->Pedidos.size(), 1u);
  const auto& p = wPgto->Pedidos[0];
  // Code 1 is a plain payment or receipt, the same code that TipoBaixaDoCodigo maps to
  // tbpPagamento_Recebimento.
  EXPECT_EQ(p.CodTipoBaixa, 1);
  EXPECT_EQ(p.OrdemPar, 3);
  EXPECT_EQ(p.CodEmp, 1);
  EXPECT_EQ(p.Chave, 9);
  EXPECT_EQ(p.ValorPgtoPar, Moeda("330"));
  EXPECT_EQ(p.DataPgtoPar, EncodeDate(2025, 3, 15));
  EXPECT_EQ(p.FRetPIS, Moeda("3,34"));
  EXPECT_EQ(p.FRetFUNRURAL, Currency());
  EXPECT_EQ(p.NumDoc, "123");
  EXPECT_EQ(p.CodNat, 5102);
  EXPECT_EQ(p.CodTerc, 8);
  EXPECT_EQ(p.ChaveConfOnline, 12);
}

namespace parcelas_geracao_test {

// Four installments of 250,00 of one entry, each with its share of the PIS when given.
TMovParEntMGR* QuatroParcelas(TComponent* prDono, int prQtd, const char* prBruto, const char* prPis) {
  // Builds the rows directly, without the generation, so the rebuild tests start from known
  // values. The count comes from prQtd and the rows are numbered from 1, all under company 1 and
  // key 7.
  auto* w = TMovParEntMGR::CreateMgr(prDono, true, true);
  for (int i = 1; i <= prQtd; ++i) {
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(7);
    w->SetORDEMPAR(i);
    w->SetPARCELAPAR(i);
    w->SetVALORBRUTO(Moeda(prBruto));
    Currency wPis = Moeda(prPis);
    // Assumes a PIS total of 10.00: with 3.33 over three rows the last gets 3.33 + (10 - 9.99) =
    // 3.34.
    if (i == prQtd) wPis = Moeda(prPis) + (Currency(10) - Moeda(prPis) * Currency(prQtd));  // residue on the last
    // Needed for rows without PIS: the line above would otherwise put the whole 10.00 on the last
    // one.
    if (Moeda(prPis) == Currency()) wPis = Currency();
    w->SetVALORRETPIS(wPis);
    w->SetVALORPAR(Moeda(prBruto) - wPis);
    w->Post();
  }
  return w;
}

}  // namespace parcelas_geracao_test

// The value given is the gross one. The changed installment keeps it and the rest of the total is
// divided over the other open ones, before and after it, with the withholdings following the new
// gross values.
TEST(ParcelasRefazer, RedividesTheOpenInstallments) {
  teste::TBancoTeste wBanco;
  TEmpresaParcelas wEmp(wBanco, "PIS");
  TEdit wEditEmp(nullptr);
  wEditEmp.SetText("1");
  {
    auto* w = QuatroParcelas(&wEmp.Dono, 4, "250", "0");
    w->SetCODEMPMGR(&wEditEmp);
    // 1000 - 400 = 600.00 is left for three installments, 200.00 each.
    w->RefazerParcelamento(2, Moeda("400"));
    // Checked before Linhas, which moves the cursor.
    EXPECT_EQ(w->GetORDEMPAR(), 2);  // positioned on the installment changed
    auto l = Linhas(w);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].Bruto, Moeda("200"));
    EXPECT_EQ(l[1].Bruto, Moeda("400"));
    EXPECT_EQ(l[2].Bruto, Moeda("200"));
    EXPECT_EQ(l[3].Bruto, Moeda("200"));
  }
  {
    // above the open total: told, nothing changes
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    auto* w = QuatroParcelas(&wEmp.Dono, 4, "250", "0");
    w->SetCODEMPMGR(&wEditEmp);
    // One cent above the 1000.00 that is open, the smallest value that must be refused.
    w->RefazerParcelamento(2, Moeda("1000,01"));
    ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
    EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "O valor informado é maior do que o restante do parcelamento.");
    for (const auto& l : Linhas(w)) EXPECT_EQ(l.Bruto, Moeda("250"));
  }
  {
    // PIS 10,00 over three of 100,00; installment 1 set to 150,00
    auto* w = QuatroParcelas(&wEmp.Dono, 3, "100", "3,33");
    w->SetCODEMPMGR(&wEditEmp);
    // Sets the PIS total to divide again, matching the 10.00 the rows already hold.
    w->setRetencoes(10, 0, 0, 0, 0, 0, 0, tmEntradas);
    w->RefazerParcelamento(1, Moeda("150"));
    auto l = Linhas(w);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].Bruto, Moeda("150"));
    // PIS follows the share of the gross: 10 x 150 / 300 = 5.00, and 10 x 75 / 300 = 2.50 for each
    // of the others.
    EXPECT_EQ(l[0].Pis, Moeda("5"));
    EXPECT_EQ(l[1].Bruto, Moeda("75"));
    EXPECT_EQ(l[1].Pis, Moeda("2,5"));
    EXPECT_EQ(l[2].Bruto, Moeda("75"));
    EXPECT_EQ(l[2].Pis + l[1].Pis + l[0].Pis, Moeda("10"));
    // Gross 300.00 less the 10.00 of PIS, the same net total as before the change.
    EXPECT_EQ(l[0].Valor + l[1].Valor + l[2].Valor, Moeda("290"));
    EXPECT_FALSE(w->fRefazParcelasRetencao());
  }
}

// While the parent entry is being edited, an installment with a payment keeps its value and stays
// out of the division: 1000 - 250 - 400 = 350.00, or 175.00 for each of the last two. In the test
// above, without parent or payment, installment 1 dropped to 200.00.
TEST(ParcelasRefazer, SettledInstallmentsStayWhenTheEntryIsEdited) {
  teste::TBancoTeste wBanco;
  TEmpresaParcelas wEmp(wBanco);
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 7)");
  // The payment is stored in the database for order number 1, while the installments themselves
  // are in the manager; company, key and order number link the two.
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, "
                           "BDVALORPGTOPAR, BDCODTIPOBAIXA) VALUES (1, 7, 1, 1, 250, 1)");
  TEdit wEditEmp(nullptr);
  wEditEmp.SetText("1");
  auto* wPai = TDAOFactory::Create(&wEmp.Dono, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENT", "OKA_EMP_TMOVENT", 0,
                                   tpTable, "");
  auto* w = QuatroParcelas(&wEmp.Dono, 4, "250", "0");
  // Makes the installments part of the entry, so that the state of the entry, set to editing
  // below, is within their reach.
  wPai->AddAggregateDAO(w);
  wPai->Open();
  wPai->First();
  wPai->Edit();
  w->SetCODEMPMGR(&wEditEmp);
  w->RefazerParcelamento(2, Moeda("400"));
  auto l = Linhas(w);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].Bruto, Moeda("250"));
  EXPECT_EQ(l[1].Bruto, Moeda("400"));
  EXPECT_EQ(l[2].Bruto, Moeda("175"));
  EXPECT_EQ(l[3].Bruto, Moeda("175"));
  // Ends the edit without saving, as the test is about the installments in the manager.
  wPai->Cancel();
}

TEST(ParcelasRefazer, TrimmingAndLoading) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = QuatroParcelas(&wDono, 5, "100", "0");
  // Keeps the installments up to the given order number. A limit above the last one removes
  // nothing, and -1 removes them all.
  w->LimparInstanceFactory(3);
  auto l = Linhas(w);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[2].Ordem, 3);
  w->LimparInstanceFactory(5);
  EXPECT_EQ(w->RecordCount(), 3);
  w->LimparInstanceFactory(-1);
  EXPECT_TRUE(w->IsEmpty());

  // stored rows: loaded for consultation and deleted at once
  auto* wTab = TMovParSaiMGR::CreateMgr(&wDono, true);
  // This manager was created without the in-memory flag, so Post stores the rows, as the count
  // after the deletion relies on.
  for (int i = 1; i <= 2; ++i) {
    wTab->Append();
    wTab->SetCODEMP(1);
    wTab->SetCHAVE(3);
    wTab->SetORDEMPAR(i);
    wTab->SetVALORPAR(Moeda("10"));
    wTab->Post();
  }
  wTab->SelectConsultaParcelamento(1, 3);
  EXPECT_EQ(wTab->RecordCount(), 2);
  // The consultation reads a reduced set of columns without the withholdings; code that needs them
  // must not work on this dataset.
  EXPECT_EQ(wTab->FindField("BDVALORRETPIS"), nullptr);
  wTab->ApagarParcelas();
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSAIPAR").AsInt64(), 0);
  // Opens the full structure with no rows, so the withholding columns are there again.
  wTab->SelectVazio();
  EXPECT_TRUE(wTab->IsEmpty());
  EXPECT_NE(wTab->FindField("BDVALORRETISSQN"), nullptr);
}

// Compares the generation done by the database for a whole import session with the one the manager
// does for a single entry. Both must give the same order, values, due dates and PIS, so a change
// to the division on one side has to be made on the other.
TEST(ParcelasAutomaticas, KindCodesAndTheSessionGenerationMatchTheManager) {
  const std::vector<std::pair<TTipoMovimento, std::string>> wTipos = {
      {tmEntradas, "ENT"},     {tmSaidas, "SAI"},         {tmServicoEmitidos, "SER"}, {tmServicoRecebidos, "SER"},
      {tmDemDoc, "DEM"},       {tmDemDocOpAqui, "DEM"},   {tmDemDocOpRec, "DEM"},     {tmReducaoZ, ""},
      {tmTodos, ""},           {tmEntradasEstaduais, ""}};
  // The code goes to the stored procedure. Kinds without automatic installments give an empty text
  // instead of an error.
  for (const auto& [t, s] : wTipos) EXPECT_EQ(TMovParMGR::GetTipoParcelasAut(t), s) << t;

  teste::TBancoTeste wBanco;
  TEmpresaParcelas wEmp(wBanco, "PIS");
  auto& c = wBanco.Conexao();
  c.ExecSQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 5 WHERE BDCODEMP = 1");
  // The plan has no fixed step, BDNUMDIAS is 0, so the due days come from the rows below: 30, 60
  // and 90.
  c.ExecSQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (5, 3, 0)");
  for (int i = 1; i <= 3; ++i)
    c.ExecSQL("INSERT INTO TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) VALUES (5, " + std::to_string(i) +
              ", " + std::to_string(i * 30) + ")");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCONDPGTO, BDVALORNOTA, "
            "BDDATAENTRADAENT, BDNUMDOCINI) VALUES (77, 1, 7, 1, 1000, '2025-01-10', '55')");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCONDPGTO, BDVALORNOTA, "
            "BDDATAENTRADAENT) VALUES (77, 1, 8, 0, 500, '2025-01-10')");  // paid in cash: none
  // PIS withheld on the entry, spread by the company; COFINS withheld but not spread
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVENTRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS) "
            "VALUES (77, 1, 7, 10, 30)");

  // The reference month is an argument of the procedure and is read from the environment, so it
  // has to be set before the generation.
  TAmbiente::SetReferenciaAtual(202501);
  auto* w = TMovParEntMGR::CreateMgr(&wEmp.Dono, true);
  // The session number limits the work to the rows loaded under 77.
  w->SetSessaoImp(77);
  // With this on, the dataset opens on the session's installments after the generation, which the
  // comparison needs; with it off it opens empty.
  w->SetPlanoTroca(true);
  w->GerarParcelasAutomaticasHugeFile(tmEntradas, 1, false);
  auto wAuto = Linhas(w);

  auto* wRef = TMovParEntMGR::CreateMgr(&wEmp.Dono, true, true);
  wRef->setRetencoes(10, 30, 0, 0, 0, 0, 0, tmEntradas);
  // The same entry by hand: step 0 and no list, so that plan 5 must supply the days. COFINS is
  // given as 30.00 here too, and as the company does not spread it the net stays 1000 - 10 =
  // 990.00.
  wRef->GerarParcelas(Variant(1), Variant(7), Variant(3), Variant(0), Variant(5), 1000.0, 0, TDateTime(),
                      EncodeDate(2025, 1, 10), wEmp.Dao, nullptr, "55");
  auto wEsperado = Linhas(wRef);
  ASSERT_EQ(wAuto.size(), wEsperado.size());
  for (size_t i = 0; i < wAuto.size(); ++i) {
    EXPECT_EQ(wAuto[i].Ordem, wEsperado[i].Ordem);
    EXPECT_EQ(wAuto[i].Valor, wEsperado[i].Valor);
    EXPECT_EQ(wAuto[i].Bruto, wEsperado[i].Bruto);
    EXPECT_EQ(wAuto[i].Vencto, wEsperado[i].Vencto);
    EXPECT_EQ(wAuto[i].Pis, wEsperado[i].Pis);
  }
  EXPECT_EQ(wAuto[0].Valor, Moeda("330"));
  EXPECT_EQ(wAuto[2].Pis, Moeda("3,34"));
  // a second run replaces the session's installments; outside an action plan the dataset opens empty
  w->SetPlanoTroca(false);
  w->GerarParcelasAutomaticasHugeFile(tmEntradas, 1, true);
  EXPECT_TRUE(w->IsEmpty());
  // Still three rows and not six, although the dataset itself shows none.
  EXPECT_EQ(c.ValorSQL("select count(*) from TMP_OKA_EMP_TMOVENTPAR_TEMP where BDSESSAO = 77").AsInt64(), 3);

  // a plan that cannot give its installments is reported
  c.ExecSQL("DELETE FROM TPLANO_PAGAMENTO_DIAS WHERE BDORDEM = 3");
  // The plan still promises three installments but now has days for two.
  EXPECT_THROW(w->GerarParcelasAutomaticasHugeFile(tmEntradas, 1, true), Exception);
}

// Fixed codes that the stored data and the procedures depend on: settlement kinds, payment tables
// per movement and the numbering of the movements.
TEST(ParcelasBaixas, KindsTablesAndMovementCodes) {
  const std::vector<std::pair<int, TTipoBaixaParcela>> wCodigos = {
      {0, tbpPagamento_Recebimento}, {1, tbpPagamento_Recebimento}, {2, tbpDesconto}, {3, tbpMulta},
      {4, tbpJuros}, {5, tbpOutros}, {6, tbpCustasCartorio}, {7, tbpPercas}, {8, tbpNenhum}};
  for (const auto& [c, t] : wCodigos) {
    EXPECT_EQ(TipoBaixaDoCodigo(c), t) << c;
    // Code 0 also reads as a payment, whose own code is 1, so the way back is checked from 1 on.
    if (c > 0 && t != tbpNenhum) { EXPECT_EQ(CodigoDoTipoBaixa(t), c); }
  }
  struct TCaso {
    TTipoMovimento Tipo;
    const char* Classe;
    const char* Pgto;
    const char* Lanc;
  };
  // The kind of movement decides first: tmSaidas keeps the outgoing table even with the class of
  // incoming payments. Just for kinds without a table of their own, tmTodos and tmReducaoZ, does
  // the class name choose, and an unknown class ends at the F100 table with no entry table.
  const std::vector<TCaso> wTabelas = {
      {tmEntradas, "", "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENT"},
      {tmSaidas, "TMovParPgtoEntMGR", "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAI"},
      {tmEntradasEstaduais, "", "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSER"},
      {tmServicoRecebidos, "", "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSER"},
      {tmDemDoc, "", "OKA_EMP_TMOVF100PARPGTO", ""},
      {tmDemDocOpRec, "", "OKA_EMP_TMOVF100PARPGTO", "OKA_EMP_TMOVDEMAISDOC_F100"},
      {tmTodos, "TMovParPgtoSaiMGR", "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAI"},
      {tmReducaoZ, "TMovParPgtoSerMGR", "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSER"},
      {tmReducaoZ, "TOutraClasse", "OKA_EMP_TMOVF100PARPGTO", ""},
  };
  for (const auto& c : wTabelas) {
    auto t = GetTabelasBaixa(c.Tipo, c.Classe);
    EXPECT_EQ(t.Pagamento, c.Pgto) << c.Tipo << c.Classe;
    EXPECT_EQ(t.Lancamento, c.Lanc) << c.Tipo << c.Classe;
  }
  const TTipoMovimento wMov[] = {tmEntradas, tmSaidas, tmServicoEmitidos, tmServicoRecebidos, tmDemDocOpAqui,
                                 tmDemDocOpRec};
  // The position in the list is the movement code, so the order of wMov matters. Codes 0, 3 and 4
  // are money paid out; 1, 2 and 5 are money received.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(TipoMovimentoDoTipoMov(i), wMov[i]);
    EXPECT_EQ(GetTipoMovBaixa(wMov[i], 0, 0), i);
    EXPECT_EQ(TipoMovEhPagamento(i), i == 0 || i == 3 || i == 4);
  }
  EXPECT_EQ(TipoMovimentoDoTipoMov(-1), tmTodos);
  // tmDemDoc does not say on which side the document stands, so the last argument decides: 1 gives
  // acquisition, 0 gives revenue.
  EXPECT_EQ(GetTipoMovBaixa(tmDemDoc, 0, 1), 4);
  EXPECT_EQ(GetTipoMovBaixa(tmDemDoc, 0, 0), 5);
  EXPECT_EQ(TMovParPgtoEntMGR::cCodigoServidor, 0);
  EXPECT_EQ(TMovParPgtoSaiMGR::cCodigoServidor, 1);
  EXPECT_EQ(TMovParPgtoSerMGR::cCodigoServidor, 2);

  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* wSer = TMovParPgtoSerMGR::CreateMgr(&wDono, true, true);
  EXPECT_EQ(wSer->GetTableName(), "OKA_EMP_TMOVSERPARPGTO");
  EXPECT_EQ(wSer->GetNomeProcesso(), "Pagamento de serviço");
  EXPECT_NE(wSer->FindField("BDNUMEROCHEQUE"), nullptr);
  auto* wDem = TMovParPgtoDemDocMGR::CreateMgr(&wDono, true, true);
  EXPECT_NE(wDem->FindField("BDNUMEROCHEQUE"), nullptr);
  EXPECT_EQ(wDem->FindField("BDNUMDOC"), nullptr);
}

// The pairs that fill a posting history come from the current installment, the screen and, once
// its control is set, the third party. The same third party, a public body, is then used for the
// income tax basis.
TEST(ParcelasTela, HistoryComplementsScreenAndIncomeTaxBasis) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDAPELIDOTER, BDCGCTER, BDCODCID, BDORGAOPUBLICO) "
            "VALUES (8, 'Prefeitura', 'PREF', '12.345.678/0001-90', 9, 'TRUE')");
  c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID) VALUES (9, 'Itu')");
  TEmpresaParcelas wEmp(wBanco, "", 0, 0, 0);
  c.ExecSQL("UPDATE TEMPRESAS SET BDTIPOAPURACAORETIRTOM = 1");
  // Repeated because the company was read with basis 0 when wEmp was built, before the update
  // above.
  wEmp.Dao->CommandText("select * from TEMPRESAS where BDCODEMP = 1");
  TEdit wTer(nullptr);
  wTer.SetText("8");
  auto* w = TMovParSaiMGR::CreateMgr(&wEmp.Dono, true, true);
  w->SetNUMDOCINIMGR("77");
  // The history texts read the current row, so one must exist; its installment number is left
  // unset and appears as 0 below.
  w->Append();
  w->SetCODEMP(1);
  w->SetCHAVE(7);
  w->SetORDEMPAR(1);
  w->SetDUPLICATAPAR("77-1");
  w->Post();
  EXPECT_EQ(w->GetArrayComplementoHistorico().size(), 7u);
  // Adds the five pairs of the third party to the seven of the installment. The city name is found
  // through the third party's city code.
  w->SetEditTer(&wTer);
  auto wPares = w->GetArrayComplementoHistorico();
  ASSERT_EQ(wPares.size(), 12u);
  EXPECT_EQ(wPares[0], std::make_pair(std::string("*NRPARCELA"), std::string("0")));
  EXPECT_EQ(wPares[1].second, "77-1");
  EXPECT_EQ(wPares[6].second, "77");
  EXPECT_EQ(wPares[7].second, "PREF");
  EXPECT_EQ(wPares[11], std::make_pair(std::string("*NOMCIDPART"), std::string("Itu")));

  // income-tax basis by entry kind; a public body takes cash basis when the parameter says so
  w->SetTipoLan(tlEntrada);
  // Incoming entries take the basis from BDTIPOAPURACAORETIRTOM, which is 1, and outgoing ones
  // from BDTIPOAPURACAORETIR, which is 0.
  EXPECT_EQ(w->GetTipoApuracaoRetIR(wEmp.Dao), 1);
  w->SetTipoLan(tlSaida);
  EXPECT_EQ(w->GetTipoApuracaoRetIR(wEmp.Dao), 0);
  c.ExecSQL("INSERT INTO TPARGER (BDCODIGO, BDIRRFORGAOPUBLICO) VALUES (1, 'TRUE')");
  auto* w2 = TMovParSaiMGR::CreateMgr(&wEmp.Dono, true, true);
  w2->SetEditTer(&wTer);
  w2->SetTipoLan(tlServicoEmitido);
  // Cash basis needs both the parameter stored above and the mark on third party 8.
  EXPECT_EQ(w2->GetTipoApuracaoRetIR(wEmp.Dao), 1);

  // the empty import review is told, nothing opens
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wVazio = TMovParSerMGR::CreateMgr(&wEmp.Dono, true, true);
  // Null is enough for the first two arguments here, as an empty manager stops at the message.
  wVazio->ShowGridImportacao(nullptr, nullptr, "TfrImportacaoGridParcelas");
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
}

TEST(ParcelasTela, ScreenContextComesFromTheEntrysControls) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParEntMGR::CreateMgr(&wDono, true, true);
  TEdit wEmp(nullptr), wChave(nullptr), wValor(nullptr), wBase(nullptr);
  TPanel wNome(nullptr);
  wEmp.SetText("1");
  // Blank on purpose: an entry not yet saved has no key, and the receiving screen must get 0
  // instead of blanks. The document number below follows the same rule and is also trimmed.
  wChave.SetText(" ");
  wValor.SetText("1.000,00");
  wBase.SetText("10/01/2025");
  wNome.SetCaption("Empresa");
  w->SetCODEMPMGR(&wEmp);
  w->SetCHAVEMGR(&wChave);
  w->SetVLRCONTABMGR(&wValor);
  w->SetNOMEEMPRESAMGR(&wNome);
  w->SetDATABASEVENCTOMGR(&wBase);
  w->SetNUMDOCINIMGR("  ");
  TEdit tEmp(nullptr), tChave(nullptr), tValor(nullptr), tBase(nullptr), tDoc(nullptr);
  TPanel tNome(nullptr);
  // Copies texts from the entry's controls to those of another screen as they are, so the value
  // keeps its thousands separator. It reads them at the time of the call, and the second call
  // below brings the new document number.
  w->CarregaDadosItemLancamento(&tEmp, &tChave, &tValor, &tNome, &tBase, &tDoc);
  EXPECT_EQ(tEmp.Text(), "1");
  EXPECT_EQ(tChave.Text(), "0");
  EXPECT_EQ(tValor.Text(), "1.000,00");
  EXPECT_EQ(tNome.Caption(), "Empresa");
  EXPECT_EQ(tBase.Text(), "10/01/2025");
  EXPECT_EQ(tDoc.Text(), "0");
  w->SetNUMDOCINIMGR(" 123 ");
  w->CarregaDadosItemLancamento(&tEmp, &tChave, &tValor, &tNome, &tBase, &tDoc);
  EXPECT_EQ(tDoc.Text(), "123");
}

namespace parcelas_geracao_test {

// Keeps the statements a manager executes instead of running them; queries still open.
class TParcelasEntComandos_PG : public TMovParEntMGR {
  KVT_CLASS(TParcelasEntComandos_PG, TMovParEntMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParEntMGR)
  std::vector<std::string> Executados;
  // Just the last query opened is kept; a second one in the same call would replace the first.
  std::string UltimaConsulta;
  void CommandText(const std::string& prSQL, TExecuteAs prExecuteAs, int prFlag) override {
    // Statements to execute stop here, so the procedures do not run and the test sees their text
    // alone. Queries go on to the real manager, because the dataset still has to open.
    if (prExecuteAs == eaExecute) {
      Executados.push_back(prSQL);
      return;
    }
    UltimaConsulta = prSQL;
    TMovParEntMGR::CommandText(prSQL, prExecuteAs, prFlag);
  }
};

}  // namespace parcelas_geracao_test

TEST(ParcelasAutomaticas, ProcedureCallTexts) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TAmbiente::SetReferenciaAtual(202501);
  struct Caso {
    TTipoMovimento Tipo;
    bool Importacao, PlanoTroca;
    std::vector<std::string> Esperado;
    std::string Consulta;
  };
  // Preparation runs for an import without the exchange plan and must come before the generation.
  // The last argument is TRUE when either flag is set and FALSE when neither is. The dataset shows
  // the session's rows with PlanoTroca and is otherwise opened with no rows.
  const std::vector<Caso> wCasos = {
      {tmEntradas, true, false,
       {"EXECUTE PROCEDURE SP_PREPARA_PLANOTROCA_IMP(41, 'ENT', 3, 202501)",
        "EXECUTE PROCEDURE SP_GERAR_PARCELAS_AUT(41, 'ENT', 3, 202501, 'TRUE')"},
       "SELECT FIRST 0 * FROM OKA_EMP_TMOVENTPAR"},
      {tmServicoRecebidos, false, true,
       {"EXECUTE PROCEDURE SP_GERAR_PARCELAS_AUT(41, 'SER', 3, 202501, 'TRUE')"},
       "SELECT t.* FROM TMP_OKA_EMP_TMOVENTPAR_TEMP t WHERE t.bdSESSAO = 41"},
      {tmDemDocOpRec, false, false,
       {"EXECUTE PROCEDURE SP_GERAR_PARCELAS_AUT(41, 'DEM', 3, 202501, 'FALSE')"},
       "SELECT FIRST 0 * FROM OKA_EMP_TMOVENTPAR"},
      // a kind outside the list passes an empty code
      {tmReducaoZ, true, false,
       {"EXECUTE PROCEDURE SP_PREPARA_PLANOTROCA_IMP(41, '', 3, 202501)",
        "EXECUTE PROCEDURE SP_GERAR_PARCELAS_AUT(41, '', 3, 202501, 'TRUE')"},
       "SELECT FIRST 0 * FROM OKA_EMP_TMOVENTPAR"},
  };
  for (const Caso& c : wCasos) {
    SCOPED_TRACE(static_cast<int>(c.Tipo));
    // Each case gets its own recorder, so the statements of one do not mix with the next. It is
    // bound to the incoming table, which is why the query names that table for a service too: the
    // binding sets the table, the kind just the code passed.
    auto* w = CriaMgrTabela<parcelas_geracao_test::TParcelasEntComandos_PG>(
        &wDono, LigacaoTabela("OKA_EMP_TMOVENTPAR", true));
    w->SetSessaoImp(41);
    w->SetPlanoTroca(c.PlanoTroca);
    w->GerarParcelasAutomaticasHugeFile(c.Tipo, 3, c.Importacao);
    // Compared as a whole list, so a missing, extra or misplaced call fails as well.
    EXPECT_EQ(w->Executados, c.Esperado);
    EXPECT_EQ(w->UltimaConsulta, c.Consulta);
  }
}
