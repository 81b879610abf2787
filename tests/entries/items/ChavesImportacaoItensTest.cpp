// Final keys of the staged postings of imported item lines, on a copy of the template database:
// keys and transactions reserved per company, the rows that point to the postings or to the entry,
// participants renumbered as the entry says, provider services without payroll entry, and the
// removal of the staged postings of an inconsistent entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/headers/uLancamentoServicoTercDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace chaves_importacao_itens_test {

class ChavesImportacaoItens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoItemEntradaMGR* FItens = nullptr;
  TDAOFactory* FCab = nullptr;
  TDAOFactory* FPart = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  void SetUp() override {
    for (int e : {7, 8}) {
      Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + std::to_string(e) + ", 'Empresa')");
      Con().ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" +
                    std::to_string(e) + ", 202401, 1)");
      Con().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" +
                    std::to_string(e) + ", 202401, 3, 4)");
    }
    FItens = CriaMgrTabela<TLancamentoItemEntradaMGR>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, true, false, "", "tbMovimentoEntradaItens"));
    FItens->Inicializa();
    FItens->SetDataLan(EncodeDate(2024, 3, 5));
    FItens->CommandText("select first 0 i.*, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TMOVENTITENS i");
    FCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0,
                               tpIntegracao, "");
    FCab->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVENT m");
    FCab->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
    FPart = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTTERCEIRO", "TTERCEIRO", 0, tpTable, "");
    FPart->SetDescricaoTreeViewImportacao("PARTICIPANTES");
    FPart->AddChaveImportacao("45", 945);
    FPart->AddChaveImportacao("46", 946);
  }
  // One posting of the item (company, entry, order) staged as an import stages it.
  void Posta(int prEmp, int prChave, int prOrdem, TDC prDC, const char* prValor) {
    if (!FItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(prEmp), Variant(prChave), Variant(prOrdem)})) {
      FItens->Append();
      FItens->FN("BDCODEMP").SetAsInteger(prEmp);
      FItens->FN("BDCHAVE").SetAsInteger(prChave);
      FItens->FN("BDORDEM").SetAsInteger(prOrdem);
      FItens->FN("BDCODNAT").SetAsInteger(1102000);
      FItens->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
      FItens->Post();
    }
    TConf_Online_Lista c;
    c.wDebitoProv = 10;
    c.wCreditoProv = 20;
    c.wChave = 1;
    c.wFormulaBusca = "NATVLAN(1102000)";
    ASSERT_TRUE(
        FItens->ADDOnlineMov(prDC, &c, Currency::Parse(prValor), EncodeDate(2024, 3, 5), "", FItens, thvNenhum, false));
  }
  // The header row of an entry with the final key the review gave it.
  void Cabecalho(int prEmp, int prProvisoria, int prFinal, int prCodTer, int prAltCodTer) {
    FCab->Append();
    FCab->FN("BDCODEMP").SetAsInteger(prEmp);
    FCab->FN("BDCHAVE").SetAsInteger(prFinal);
    FCab->FN("BDCODTER").SetAsInteger(prCodTer);
    FCab->FN("BDALTCODTER").SetAsInteger(prAltCodTer);
    FCab->Post();
    FCab->AddChaveImportacao(std::to_string(prProvisoria), prFinal);
  }
  TDAOFactory* Online(size_t i) { return FItens->FListaDAOOnLine.at(i); }
  // key - base | transaction - base | closed | debit participant, per posting.
  std::vector<std::string> Lancamentos(int64_t prBaseChave, int64_t prBaseTrans) {
    std::vector<std::string> w;
    TDAOFactory* L = Online(0);
    for (L->First(); !L->Eof(); L->Next())
      w.push_back(std::to_string(L->FN("BDCODEMP").AsInteger()) + ":" +
                  std::to_string(L->FN("BDCHAVE").AsInteger() - prBaseChave) + "|" +
                  std::to_string(L->FN("BDTRANSACAO").AsInteger() - prBaseTrans) + "|" +
                  L->FN("BDTRANFECHADA").AsString() + "|" + L->FN("BDCODTERCEIROD").AsString());
    return w;
  }
  void Participante(int prPosicao, int prCodTer) {
    TDAOFactory* L = Online(0);
    L->SetRecNo(prPosicao);
    L->Edit();
    L->FN("BDCODTERCEIROD").SetAsInteger(prCodTer);
    L->Post();
  }
};

TEST_F(ChavesImportacaoItens, KeysAndTransactionsPerCompanyLinksAndParticipantsFollow) {
  // Entry 15 of company 7: two postings of one transaction; entry 16: one of another; entry 15 of
  // company 8: one, in a company whose stored postings lie far above the sequence.
  Posta(7, 15, 1, TDC::T, "100");
  Posta(7, 15, 1, TDC::D, "7");
  Posta(7, 16, 1, TDC::T, "50");
  Posta(8, 17, 1, TDC::T, "30");
  Participante(1, 45);  // the header's own participant, header says 0: kept
  Participante(2, 46);  // another participant: renumbered
  Participante(3, 45);  // header says 1: renumbered
  Participante(4, 46);  // header says 2: never renumbered
  Cabecalho(7, 15, 501, 45, 0);
  Cabecalho(7, 16, 502, 45, 1);
  Cabecalho(8, 17, 503, 46, 2);
  FCab->AddAggregateDAO(FItens);
  const int64_t wLonge = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database") + 1000;
  Con().ExecSQL("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDATA, BDVALOR) values (8, " +
                std::to_string(wLonge) + ", '2024-01-01', 1)");
  const int64_t wChave = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database");
  const int64_t wTrans = Valor("select gen_id(GEN_CHAVE_TRANSACAOCONTABIL, 0) from rdb$database");

  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FCab});

  // Company 7 keys from its block, company 8 above its stored postings; company 8 (its own head
  // office) numbers its transaction after company 7's two.
  EXPECT_EQ(Lancamentos(wChave, wTrans),
            (std::vector<std::string>{"7:1|1|TRUE|45", "7:2|1|TRUE|946", "7:3|2|TRUE|945",
                                      "8:" + std::to_string(wLonge - wChave + 1) + "|3|TRUE|46"}));
  // Links and account updates take the posting keys; links also the entries' final keys.
  TDAOFactory* V = Online(1);
  std::vector<std::string> wVinc;
  for (V->First(); !V->Eof(); V->Next())
    wVinc.push_back(std::to_string(V->FN("BDCHAVE").AsInteger() - wChave) + "|" + V->FN("BDCHAVEENT").AsString());
  EXPECT_EQ(wVinc, (std::vector<std::string>{"1|501", "2|501", "3|502", std::to_string(wLonge - wChave + 1) + "|503"}));
  TDAOFactory* U = Online(2);
  std::vector<int64_t> wUpd;
  for (U->First(); !U->Eof(); U->Next()) wUpd.push_back(U->FN("BDCHAVELAN").AsInteger() - wChave);
  EXPECT_EQ(wUpd, (std::vector<int64_t>{1, 2, 3, wLonge - wChave + 1}));
}

TEST_F(ChavesImportacaoItens, HeadOfficeNumbersTheTransactionsOfItsBranches) {
  Con().ExecSQL("update TEMPRESAS set BDCODMATRIZ = 7 where BDCODEMP = 8");
  Posta(7, 15, 1, TDC::T, "100");
  Posta(8, 17, 1, TDC::T, "30");
  Cabecalho(7, 15, 501, 45, 0);
  Cabecalho(8, 17, 503, 46, 0);
  FCab->AddAggregateDAO(FItens);
  const int64_t wTrans = Valor("select gen_id(GEN_CHAVE_TRANSACAOCONTABIL, 0) from rdb$database");
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FCab});
  std::vector<int64_t> w;
  TDAOFactory* L = Online(0);
  for (L->First(); !L->Eof(); L->Next()) w.push_back(L->FN("BDTRANSACAO").AsInteger() - wTrans);
  EXPECT_EQ(w, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(Valor("select gen_id(GEN_CHAVE_TRANSACAOCONTABIL, 0) from rdb$database") - wTrans, 2);
}

TEST_F(ChavesImportacaoItens, EntryObjectWithoutRowsOrWithAnotherCaptionIsSkipped) {
  Posta(7, 15, 1, TDC::T, "100");
  FCab->AddAggregateDAO(FItens);
  Online(0)->First();
  const int wProvisoria = Online(0)->FN("BDCHAVE").AsInteger();
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FCab});
  Online(0)->First();
  EXPECT_EQ(Online(0)->FN("BDCHAVE").AsInteger(), wProvisoria);
  EXPECT_EQ(Online(0)->FN("BDTRANFECHADA").AsString(), "FALSE");
  Cabecalho(7, 15, 501, 45, 0);
  FCab->SetDescricaoTreeViewImportacao("Lançamentos de saída");
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FCab});
  Online(0)->First();
  EXPECT_EQ(Online(0)->FN("BDCHAVE").AsInteger(), wProvisoria);
}

TEST_F(ChavesImportacaoItens, InconsistentEntryLosesOnlyItsStagedPostings) {
  Posta(7, 15, 1, TDC::T, "100");
  Posta(7, 15, 1, TDC::D, "7");
  Posta(7, 16, 1, TDC::T, "50");
  // The second posting of entry 15 made for its partnership: staged under the partnership company.
  Online(0)->SetRecNo(2);
  Online(0)->Edit();
  Online(0)->FN("BDCODEMP").SetAsInteger(9);
  Online(0)->Post();
  ASSERT_TRUE(FItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(7), Variant(16), Variant(1)}));
  FItens->ExcluiLancOnLineInconsistente();  // not marked: nothing goes
  EXPECT_EQ(Online(0)->RecordCount(), 3);
  ASSERT_TRUE(FItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(7), Variant(15), Variant(1)}));
  FItens->Edit();
  FItens->FN("BDINCONSISTENTE").SetAsInteger(1);
  FItens->Post();
  FItens->ExcluiLancOnLineInconsistente();
  for (size_t i : {size_t{0}, size_t{1}, size_t{2}}) EXPECT_EQ(Online(i)->RecordCount(), 1) << i;
  Online(1)->First();
  EXPECT_EQ(Online(1)->FN("BDCHAVEENT").AsInteger(), 16);
  Online(0)->First();
  EXPECT_EQ(Online(0)->FN("BDCHAVE").AsInteger(), Online(1)->FN("BDCHAVE").AsInteger());
  EXPECT_EQ(Online(2)->FN("BDCHAVELAN").AsInteger(), Online(1)->FN("BDCHAVE").AsInteger());
}

TEST_F(ChavesImportacaoItens, ProviderServiceWithoutItsPayrollEntryIsMarkedInconsistent) {
  auto* S = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
  S->CommandText("select first 0 * from OKA_EMP_TMOVSERITENS");
  S->Append();
  S->FN("BDCODEMP").SetAsInteger(7);
  S->FN("BDCHAVE").SetAsInteger(1);
  S->FN("BDORDEM").SetAsInteger(1);
  S->Post();
  auto* wServ = folha::TLancamentoServico::CreateMgr(FDono.get(), true, true);
  wServ->CommandText("select first 0 s.*, cast(null as integer) as BDINCONSISTENTE from HDW_BASE_TSERVTERC s");
  auto* wLink = TTOL_OKA_EMP_TF100AUTOFOLHAMGR::CreateMgr(FDono.get(), true, true);
  wLink->CommandText("select first 0 l.*, cast(null as integer) as BDINCONSISTENTE from TOL_OKA_EMP_TF100AUTOFOLHA l");
  S->FListaDAOOnLine.resize(11, nullptr);
  S->FListaDAOOnLine[4] = wServ;
  S->FListaDAOOnLine[5] = wLink;
  // Service 1 of participant 45 belongs to entry -1 (final 601); service 2 of 46 to entry -2, which
  // the review did not keep.
  for (auto [wTer, wServico, wChave] : {std::tuple{45, 1, -1}, std::tuple{46, 2, -2}}) {
    wServ->Append();
    wServ->SetCODEMP(7);
    wServ->SetCODTER(wTer);
    wServ->SetCODSERV(wServico);
    wServ->Post();
    wLink->Append();
    wLink->SetCODEMP(7);
    wLink->SetCHAVEYK(wChave);
    wLink->SetCODTERRH(wTer);
    wLink->SetCHAVERH(wServico);
    wLink->FN("BDINCONSISTENTE").SetAsInteger(1);
    wLink->Post();
  }
  auto* C = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico", "OKA_EMP_TMOVSER", 0,
                                tpIntegracao, "");
  C->CommandText("select first 0 * from OKA_EMP_TMOVSER");
  C->SetDescricaoTreeViewImportacao("Lançamentos de serviço");
  C->Append();
  C->FN("BDCODEMP").SetAsInteger(7);
  C->FN("BDCHAVE").SetAsInteger(601);
  C->FN("BDCODTER").SetAsInteger(99);
  C->Post();
  C->AddChaveImportacao("-1", 601);
  C->AddAggregateDAO(S);
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, C});
  // Found: mark cleared, keyed to the entry, participant renumbered on both rows.
  ASSERT_TRUE(wLink->SearchKey("BDCHAVEYK", {Variant(601)}));
  EXPECT_TRUE(wLink->FN("BDINCONSISTENTE").IsNull());
  EXPECT_EQ(wLink->GetCODTERRH(), 945);
  ASSERT_TRUE(wServ->SearchKey("BDCODSERV", {Variant(1)}));
  EXPECT_EQ(wServ->GetCODTER(), 945);
  // Missing: both rows marked 2, so the confirmation leaves them out.
  ASSERT_TRUE(wLink->SearchKey("BDCHAVEYK", {Variant(-2)}));
  EXPECT_EQ(wLink->FN("BDINCONSISTENTE").AsInteger(), 2);
  EXPECT_EQ(wLink->GetCODTERRH(), 46);
  ASSERT_TRUE(wServ->SearchKey("BDCODSERV", {Variant(2)}));
  EXPECT_EQ(wServ->FN("BDINCONSISTENTE").AsInteger(), 2);
}

}  // namespace chaves_importacao_itens_test
}  // namespace escrita
