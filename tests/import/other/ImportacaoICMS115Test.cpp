// The import of Convênio ICMS 115/03 file sets as the scheduler runs it: a folder with the control,
// registry, master and item files of a communication series (model 22) of March 2024 in the layout
// of 2017, and the set of April beside it; a deduction item after a priced one; read into the exits'
// session and confirmed by the review without a screen. Ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/other/Convenio115Teste.h"
#include "import/other/uImportacaoICMS115DBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoICMS115Test_ {

using namespace teste::convenio115;

class ImportacaoICMS115 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::filesystem::path FPasta;
  std::vector<std::string> FMensagens, FRetidas;
  bool FConfirma = true;
  int FRevisoes = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  long long Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    FPasta = std::filesystem::path(FBanco.Arquivo() + ".c115");
    std::filesystem::create_directories(FPasta);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
        "VALUES (1, 'Telecom', 3550308, 26, '12.345.678/0001-95', 1)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
        "VALUES (2, 'Outra', 3550308, 26, '11.222.333/0001-81', 1)");
    for (int n : {5307000, 5303000})
      SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
          std::to_string(n / 1000) + "')");
    TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView", [this](const TPedidoTela& prPedido) {
      ++FRevisoes;
      if (FConfirma) ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas)(prPedido);
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }

  void Grava(const std::string& prNome, const std::vector<std::string>& prLinhas) {
    std::ofstream f(FPasta / prNome, std::ios::binary);
    for (const auto& l : prLinhas) f << l << "\r\n";
  }

  // The set of March (two documents, the first with a deduction) and the set of April.
  void GravaConjuntos(const std::string& prCNPJControle = "12.345.678/0001-95") {
    Grava(Nome2017("2403", 'C'), {prCNPJControle + std::string(100, ' ')});
    Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Jos\xe9 Telecom Ltda"), Cadastro("000" + cCPF, "Maria Souza"),
                                  Cadastro(cCNPJZeros, "Banco Exemplo")});
    Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Jos\xe9 Telecom Ltda", 1, 9500), "",
                                  Mestre("000" + cCPF, "Maria Souza", 2, 150000)});
    Grava(Nome2017("2403", 'I'), {Item(1, "5307", "BL100", 10000), "", Item(1, "5307", "BL100", -500),
                                  Item(2, "5303", "TV200", 150000), Item(9, "5307", "BL100", 7000)});
    Grava(Nome2017("2404", 'C'), {prCNPJControle + std::string(100, ' ')});
    Grava(Nome2017("2404", 'D'), {Cadastro(cCNPJCliente, "Jos\xe9 Telecom Ltda")});
    Grava(Nome2017("2404", 'M'), {Mestre(cCNPJCliente, "Jos\xe9 Telecom Ltda", 7, 5000, "N", "20240410")});
    Grava(Nome2017("2404", 'I'), {Item(7, "5307", "BL100", 5000, "20240410")});
  }

  TImportacaoICMS115DBMGR* Executa(int prEmp, TTipoArquivoIcms115 prArquivos = tlTodos, int prPacote = 0) {
    auto* m = TImportacaoICMS115DBMGR::CreateMgr(FDono.get());
    m->setTipoImportacaoAutomatica(tiaTrovo);
    m->SetChamarThreeview(true);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetArquivos(prArquivos);
    m->SetPacote(prPacote);
    m->SetPasta(FPasta.string());
    m->Execute();
    FMensagens.clear();
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) FMensagens.push_back(i.FMensagem);
    return m;
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  static std::string Junta(const std::vector<std::string>& l) {
    std::string w;
    for (const auto& x : l) w += x + "\n";
    return w;
  }
};

TEST_F(ImportacaoICMS115, OnlyThePeriodsSetIsReadAndConfirmedOnceWithItsParticipantsAndRegisters) {
  GravaConjuntos();
  auto* m = Executa(1);
  EXPECT_EQ(m->GetAnoLayout(), 2017);
  ASSERT_EQ(m->GetArquivosLidos().size(), 3u) << Junta(FMensagens);
  for (const auto& a : m->GetArquivosLidos()) EXPECT_NE(a.find("2403"), std::string::npos) << a;
  EXPECT_EQ(FRevisoes, 1) << Junta(FMensagens);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2) << Junta(FMensagens) << Junta(FRetidas);
  // The deduction: note 95.00 with a discount of 5.00; the item line 95.00; the nature of its CFOP.
  EXPECT_EQ(Valor("select cast(BDVALORNOTA * 100 as integer) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 1"),
            9500);
  EXPECT_EQ(Valor("select cast(BDDESCONTONOTA * 100 as integer) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 1"),
            500);
  EXPECT_EQ(Valor("select cast(sum(I.BDVLRCONTAB) * 100 as integer) from OKA_EMP_TMOVSAIITENS I join OKA_EMP_TMOVSAI S "
                  "on S.BDCODEMP = I.BDCODEMP and S.BDCHAVE = I.BDCHAVE where S.BDCODEMP = 1 and S.BDNUMDOCINI = 1"),
            9500);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDCODNAT = 5307000"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDCODNAT = 5303000"), 1);
  // One D500 and one D530 per document, one D510 per product line.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD500SAI where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD530SAI where BDCODEMP = 1 and BDORDEMTF = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TENETELE where BDCODEMP = 1"), 2);
  // Each product line names the registry's product of its file code.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROSAI P where P.BDCODEMP = 1 and exists (select 1 from "
                  "TCADPRO_VINC R where R.BDCODEMP = 1 and R.BDCODPROD = P.BDCODPROD and R.BDCODSAIDA = P.BDCODSAIDA)"),
            2);
  // The CPF written in 14 characters is the CPF; the CNPJ of eight leading zeros stays a CNPJ.
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '529.982.247-25'"), 1);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '00.000.000/0001-91'"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and (BDCODTER is null or BDCODTER <= 0)"), 0);
  Confere();
  // Again: nothing is stored twice; the other company is untouched.
  Executa(1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2) << Junta(FMensagens);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TENETELE where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '529.982.247-25'"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  Confere();
}

// The deduction lowers the note with packets of 1 and of 10,000: the exits stay with the run until
// their items are read, so the item lines never miss their header.
TEST_F(ImportacaoICMS115, ADeductionLowersTheNoteWhereverItsExitIs) {
  GravaConjuntos();
  for (int wPacote : {1, 10000}) {
    SCOPED_TRACE("pacote " + std::to_string(wPacote));
    FConfirma = false;
    auto* m = Executa(1, tlTodos, wPacote);
    const int s = m->GetLancamentoSaidaDAO()->GetSessaoImp();
    const std::string S = std::to_string(s);
    EXPECT_EQ(Valor("select cast(BDVALORNOTA * 100 as integer) from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + S +
                    " and BDNUMDOCINI = 1"),
              9500)
        << Junta(FMensagens);
    EXPECT_EQ(Valor("select cast(BDDESCONTONOTA * 100 as integer) from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " +
                    S + " and BDNUMDOCINI = 1"),
              500);
    m->DescartaSessao();
  }
}

TEST_F(ImportacaoICMS115, AnotherCompanysControlFileNamesBothAndNothingIsRead) {
  GravaConjuntos("11.222.333/0001-81");
  auto* m = Executa(1);
  EXPECT_TRUE(m->GetArquivosLidos().empty());
  EXPECT_EQ(FRevisoes, 0);
  const std::string t = Junta(FMensagens);
  EXPECT_NE(t.find("O arquivo selecionado não pertence a esta empresa!"), std::string::npos) << t;
  EXPECT_NE(t.find("\"11.222.333/0001-81\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"12.345.678/0001-95\""), std::string::npos) << t;
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
  Confere();
}

TEST_F(ImportacaoICMS115, TheRegistryChoiceReadsOnlyTheRegistry) {
  GravaConjuntos();
  Executa(1, tlSohPart);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI"), 0) << Junta(FMensagens);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '529.982.247-25'"), 1) << Junta(teste::LinhasComoTexto(FBanco.Conexao(), "select BDCODTER, BDCGCTER, BDNOMETER, BDCODTIPO from TTERCEIRO"));
  Confere();
}

// "Lançamentos (M e I)" reads no registry: after a run of the registry alone, each exit takes the
// registered participant of its document (the session's exits without participant, with 0).
TEST_F(ImportacaoICMS115, EntriesWithoutTheRegistryTakeTheRegisteredParticipantOfTheirDocument) {
  GravaConjuntos();
  Executa(1, tlSohPart);
  ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI"), 0);
  Executa(1, tlTdMenosPart);
  EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select S.BDNUMDOCINI, T.BDCGCTER from OKA_EMP_TMOVSAI S left join "
                                                     "TTERCEIRO T on T.BDCODTER = S.BDCODTER where S.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"1|33.444.555/0001-81", "2|529.982.247-25"}))
      << Junta(FMensagens) << Junta(FRetidas);
  // No participant written again.
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '529.982.247-25'"), 1);
  Confere();
}

// Two master lines of one document (two billed terminals) are one exit with D530 orders 1 and 2.
TEST_F(ImportacaoICMS115, TwoMastersOfOneDocumentAreOneExitWithTwoTerminals) {
  Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente")});
  Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Cliente", 4, 10000), Mestre(cCNPJCliente, "Cliente", 4, 10000)});
  Grava(Nome2017("2403", 'I'), {Item(4, "5307", "BL100", 10000)});
  Executa(1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1) << Junta(FMensagens);
  EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select BDORDEMTF from OKA_EMP_TD530SAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"1", "2"}));
  Confere();
}

// Documents are staged in packets, each with all its masters and items: a second master of a
// document further down the file, and items of several documents interleaved in the item file
// (the deduction of document 11 after an item of document 12), give the same rows with packets of
// one document and of the whole set, each deduction on its own document's last line.
TEST_F(ImportacaoICMS115, InterleavedMastersAndItemsGiveTheSameRowsWhateverThePacket) {
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente"), Cadastro("000" + cCPF, "Maria Souza")});
  Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Cliente", 11, 12000), Mestre("000" + cCPF, "Maria Souza", 12, 5000),
                                Mestre(cCNPJCliente, "Cliente", 11, 12000), Mestre(cCNPJCliente, "Cliente", 13, 3000)});
  Grava(Nome2017("2403", 'I'), {Item(13, "5307", "BL100", 3000), Item(11, "5307", "BL100", 10000),
                                Item(12, "5303", "TV200", 5000), Item(11, "5307", "BL100", -500),
                                Item(11, "5303", "TV200", 2500)});
  auto wRetrato = [&](int prEmp) {
    const std::string E = std::to_string(prEmp);
    std::vector<std::string> w;
    for (const std::string& q :
         {"select S.BDNUMDOCINI, S.BDVALORNOTA, S.BDDESCONTONOTA, S.BDCODSITNF, T.BDCGCTER from OKA_EMP_TMOVSAI S "
          "join TTERCEIRO T on T.BDCODTER = S.BDCODTER where S.BDCODEMP = " + E + " order by 1",
          "select S.BDNUMDOCINI, I.BDCODNAT, I.BDVLRCONTAB, I.BDDESCONTO from OKA_EMP_TMOVSAIITENS I join "
          "OKA_EMP_TMOVSAI S on S.BDCODEMP = I.BDCODEMP and S.BDCHAVE = I.BDCHAVE where I.BDCODEMP = " + E +
              " order by 1, 2",
          "select S.BDNUMDOCINI, I.BDCODNAT, P.BDVLRITEM, P.BDVLRDESC from OKA_EMP_TMOVPROSAI P join OKA_EMP_TMOVSAI S "
          "on S.BDCODEMP = P.BDCODEMP and S.BDCHAVE = P.BDCHAVE join OKA_EMP_TMOVSAIITENS I on I.BDCODEMP = P.BDCODEMP "
          "and I.BDCHAVE = P.BDCHAVE and I.BDORDEM = P.BDORDEM where P.BDCODEMP = " + E + " order by 1, 2",
          "select S.BDNUMDOCINI, T.BDORDEMTF from OKA_EMP_TD530SAI T join OKA_EMP_TMOVSAI S on S.BDCODEMP = "
          "T.BDCODEMP and S.BDCHAVE = T.BDCHAVE where T.BDCODEMP = " + E + " order by 1, 2",
          "select count(*) from OKA_EMP_TENETELE where BDCODEMP = " + E})
      for (const std::string& l : teste::LinhasComoTexto(FBanco.Conexao(), q)) w.push_back(l);
    return w;
  };
  std::vector<std::vector<std::string>> wRetratos;
  for (const auto& [wEmp, wCNPJ, wPacote] : {std::tuple{1, "12.345.678/0001-95", 1}, std::tuple{2, "11.222.333/0001-81", 10000}}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp) + ", pacote " + std::to_string(wPacote));
    Grava(Nome2017("2403", 'C'), {wCNPJ + std::string(100, ' ')});
    Executa(wEmp, tlTodos, wPacote);
    wRetratos.push_back(wRetrato(wEmp));
    const auto& w = wRetratos.back();
    // Document 11: lines of 100.00 and 25.00, the deduction of 5.00 on the first; two terminals.
    EXPECT_NE(std::find(w.begin(), w.end(), "11|120,00|5,00|0|33.444.555/0001-81"), w.end()) << Junta(w) << Junta(FMensagens) << Junta(FRetidas);
    EXPECT_NE(std::find(w.begin(), w.end(), "11|5307000|95,00|5,00"), w.end()) << Junta(w);
    EXPECT_NE(std::find(w.begin(), w.end(), "11|5303000|25,00|0,00"), w.end()) << Junta(w);
    EXPECT_NE(std::find(w.begin(), w.end(), "12|50,00|0,00|0|529.982.247-25"), w.end()) << Junta(w);
    EXPECT_NE(std::find(w.begin(), w.end(), "13|30,00|0,00|0|33.444.555/0001-81"), w.end()) << Junta(w);
    EXPECT_EQ(std::count(w.begin(), w.end(), "11|1") + std::count(w.begin(), w.end(), "11|2"), 2) << Junta(w);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(wEmp)), 3);
    EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
    Confere();
  }
  EXPECT_EQ(wRetratos[0], wRetratos[1]);
}

// The client type of a 2017 master is the layout's code ("01"): D500 keeps the registry's client
// type of that code, and none when the registry has no such code (never the layout's number itself).
TEST_F(ImportacaoICMS115, TheClientTypeIsTheRegistrysOfTheLayoutsCode) {
  SQL("INSERT INTO OKA_BASE_TTABTIPOCLI (BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP, BDDESCRICAO) VALUES "
      "(7, 22, '01', 'Comercial')");
  std::string wOutro = Mestre(cCNPJCliente, "Cliente", 6, 10000);
  ASSERT_EQ(wOutro.substr(222, 2), "01");
  wOutro.replace(222, 2, "04");
  Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente")});
  Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Cliente", 5, 10000), wOutro});
  Grava(Nome2017("2403", 'I'), {Item(5, "5307", "BL100", 10000), Item(6, "5307", "BL100", 10000)});
  Executa(1);
  EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select s.BDNUMDOCINI, d.BDCODTIPOCLI from OKA_EMP_TD500SAI d join "
                                                    "OKA_EMP_TMOVSAI s on s.BDCODEMP = d.BDCODEMP and s.BDCHAVE = "
                                                    "d.BDCHAVE where d.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"5|7", "6|-"}))
      << Junta(FMensagens);
  Confere();
}

// The automatic cost-centre plan of an item whose header this import already sent to the session:
// with the import as the owner of the call, the staged header gives reference, participant and
// condition; any other owner, with no header held, applies nothing. (The import's own item writer
// has no cost-centre writer, so its runs write no cost-centre rows.)
TEST_F(ImportacaoICMS115, AnItemWithoutHeldHeaderTakesTheStagedHeaderOfThisImportForTheCostCentrePlan) {
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (1, 202301, 5)");
  SQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (1, 202301, 3)");
  SQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (3, 5)");
  SQL("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (5, 71, 'TELECOM', 1)");
  SQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDMOVSAIFIL, BDMOVENTFIL) "
      "values (3, 1, 'TRUE', 'FALSE')");
  SQL("insert into OKA_BASE_TPLANOACOESCCAUTO_CFOP (BDCODPLANOCCAUTO, BDCHAVE, BDCODNAT) values (3, 1, 5307000)");
  SQL("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
      "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, 1, 1, 5, 71, 100, 'TRUE', 'FALSE', 'FALSE')");
  SQL("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDREFLAN, BDCONDPGTO, BDCODTER) "
      "values (77, 1, 1520, 202403, 1, 7)");
  auto wLinha = [&](const std::string& prColunas, const std::string& prOnde) {
    auto* w = TSQLMGR::CreateMgr(FDono.get());
    w->CommandText("select " + prColunas + " from RDB$DATABASE" + prOnde);
    return w;
  };
  TDAOFactory* wSemCabecalho = wLinha("cast(null as date) BDDATAEMISSAO, 0 BDCODTER, 0 BDCONDPGTO", " where 1 = 0");
  TDAOFactory* wItem = wLinha("1 BDCODEMP, 1520 BDCHAVE, 1 BDORDEM, cast('5307000' as varchar(7)) BDCODNAT, "
                              "cast(1295.00 as double precision) BDVLRCONTAB", "");
  wItem->SetSessaoImp(77);
  auto* wLinhas = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(FDono.get());
  auto* wReg = new TImportacaoMovCCPadrao(FDono.get());
  wReg->SetOKA_EMP_TMOVCCMGR(wLinhas);
  wReg->SetConexao(&FBanco.Conexao());
  wReg->SetCodigoPlanoCentroCustos(5);
  auto* wPlano = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(FDono.get());
  wPlano->SetConexao(&FBanco.Conexao());
  // Another owner: no header, nothing applied.
  EXPECT_FALSE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(FDono.get(), "S", false, wPlano, wReg, wSemCabecalho,
                                                                   wItem));
  EXPECT_TRUE(wLinhas->Linhas().empty());
  auto* wImportacao = TImportacaoICMS115DBMGR::CreateMgr(FDono.get());
  EXPECT_TRUE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(wImportacao, "S", false, wPlano, wReg, wSemCabecalho,
                                                                  wItem));
  std::vector<std::string> w;
  for (const auto& l : wLinhas->Linhas())
    w.push_back(std::to_string(l.BDORDEM) + ":" + std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.'));
  EXPECT_EQ(w, (std::vector<std::string>{"1:71:1295.00"}));
}

TEST_F(ImportacaoICMS115, ACancelledMasterWithZeroedValuesHasNoRegisters) {
  SQL("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, 'TRUE') matching (BDCODIGO)");
  Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente")});
  Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Cliente", 3, 10000, "S")});
  Grava(Nome2017("2403", 'I'), {Item(3, "5307", "BL100", 10000)});
  Executa(1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCODSITNF = 2 and BDVALORNOTA = 0 "
                  "and BDDATACANC = BDDATAEMISSAO"),
            1)
      << Junta(FMensagens) << Junta(FRetidas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD500SAI"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TENETELE"), 0);
  Confere();
}

// A set of the earlier layout (names of 15 characters) is read end to end with that layout's item
// positions: quantity of eight digits and three decimals at 121, amounts from 132, the ICMS rate at
// 209, no PIS or COFINS.
TEST_F(ImportacaoICMS115, ASetOfTheEarlierLayoutIsReadWithItsPositions) {
  auto wItem2016 = [](int prNumero, const std::string& prCodigo, long long prValor) {
    return TLinhaFixa(230)
        .Poe(1, cCNPJCliente)
        .Poe(15, "SP")
        .Poe(21, "20240315")
        .Poe(29, "22")
        .Poe(31, "U  ")
        .Poe(34, Zeros(prNumero, 9))
        .Poe(43, "5307")
        .Poe(47, "001")
        .Poe(50, prCodigo)
        .Poe(60, "ASSINATURA BANDA LARGA")
        .Poe(100, "0104")
        .Poe(104, "UN")
        .Poe(110, "00000000000")
        .Poe(121, Zeros(2500, 11))
        .Poe(132, Zeros(prValor, 11))
        .Poe(143, Zeros(0, 11))
        .Poe(154, Zeros(0, 11))
        .Poe(165, Zeros(prValor, 11))
        .Poe(176, Zeros(prValor / 4, 11))
        .Poe(187, Zeros(0, 11))
        .Poe(198, Zeros(0, 11))
        .Poe(209, "2500")
        .FLinha;
  };
  Grava("SPU002403NC.001", {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava("SPU002403ND.001", {Cadastro(cCNPJCliente, "Cliente")});
  Grava("SPU002403NM.001", {Mestre(cCNPJCliente, "Cliente", 21, 123456)});
  Grava("SPU002403NI.001", {wItem2016(21, "BL100", 123456)});
  auto* m = Executa(1);
  EXPECT_EQ(m->GetAnoLayout(), 2016);
  EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(),
                                   "select S.BDNUMDOCINI, S.BDVALORNOTA, P.BDQTDITEM, P.BDVLRITEM, P.BDBCICMS, P.BDVLRICMS, "
                                   "P.BDALIQICMS, coalesce(P.BDVLRPIS, 0) from OKA_EMP_TMOVSAI S join OKA_EMP_TMOVPROSAI P "
                                   "on P.BDCODEMP = S.BDCODEMP and P.BDCHAVE = S.BDCHAVE where S.BDCODEMP = 1"),
            (std::vector<std::string>{"21|1234,56|2,5|1234,56|1234,56|308,64|25,00|0,00"}))
      << Junta(FMensagens) << Junta(FRetidas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TENETELE where BDCODEMP = 1 and BDCODCLAENETEL = 104"), 1);
  Confere();
}

// Two series of the month in the folder: each registry file names the same client, who is written
// once and is the participant of both series' notes.
TEST_F(ImportacaoICMS115, OneParticipantInTwoRegistryFilesIsWrittenOnce) {
  auto wSerieV = [](std::string l, size_t prPos) { return l.replace(prPos - 1, 3, "V  "); };
  auto wNomeV = [](char t) {
    std::string n = Nome2017("2403", t);
    return n.replace(18, 3, "V  ");
  };
  Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente"), Cadastro("000" + cCPF, "Maria Souza")});
  Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Cliente", 11, 10000)});
  Grava(Nome2017("2403", 'I'), {Item(11, "5307", "BL100", 10000)});
  Grava(wNomeV('C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(wNomeV('D'), {Cadastro(cCNPJCliente, "Cliente")});
  Grava(wNomeV('M'), {wSerieV(Mestre(cCNPJCliente, "Cliente", 11, 20000), 92)});
  Grava(wNomeV('I'), {wSerieV(Item(11, "5307", "BL100", 20000), 31)});
  Executa(1);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where BDCGCTER = '" +
                  TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(cCNPJCliente) + "'"),
            1)
      << Junta(FMensagens);
  EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select S.BDSERIE, cast(S.BDVALORNOTA as integer), T.BDCGCTER from "
                                                     "OKA_EMP_TMOVSAI S join TTERCEIRO T on T.BDCODTER = S.BDCODTER "
                                                     "where S.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"U|100|" + TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(cCNPJCliente),
                                      "V|200|" + TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(cCNPJCliente)}))
      << Junta(FMensagens) << Junta(FRetidas);
  Confere();
}

// The registry files' new participants take the codes one sequence step each would give them, in
// the order of the files, beside a participant the registry holds already (stored by other means
// at the code the sequence gives next) and one named again in the second file; a second run of the
// same folder takes no code.
TEST_F(ImportacaoICMS115, TheRegistryFilesNewParticipantsTakeTheCodesOfOneStepEach) {
  auto wNomeV = [](char t) {
    std::string n = Nome2017("2403", t);
    return n.replace(18, 3, "V  ");
  };
  // Above the sequence and every stored code.
  const auto S = std::max(Valor("select gen_id(GEN_CHAVE_TERCEIRO, 0) from rdb$database"),
                          Valor("select coalesce(max(BDCODTER), 0) from TTERCEIRO"));
  const auto wMascara = [](const std::string& d) { return TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(d); };
  SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (" + std::to_string(S + 1) + ", 'Cliente', '" +
      wMascara(cCNPJCliente) + "')");
  const std::string wOutro = "11222333000181";
  Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente"), Cadastro("000" + cCPF, "Maria Souza"), "",
                                Cadastro(cCNPJZeros, "Banco Exemplo")});
  Grava(wNomeV('C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(wNomeV('D'), {Cadastro(cCNPJZeros, "Banco Exemplo"), Cadastro(wOutro, "Outra Telecom")});
  const std::vector<std::string> wEsperado{std::to_string(S + 1) + "|" + wMascara(cCNPJCliente),
                                           std::to_string(S + 2) + "|" + wMascara(cCPF),
                                           std::to_string(S + 3) + "|" + wMascara(cCNPJZeros),
                                           std::to_string(S + 4) + "|" + wMascara(wOutro)};
  const std::string wCodigos = "select BDCODTER, BDCGCTER from TTERCEIRO where BDCODTER > " + std::to_string(S) +
                               " order by BDCODTER";
  for (int wRodada = 0; wRodada < 2; ++wRodada) {
    Executa(1, tlSohPart);
    EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), wCodigos), wEsperado) << "rodada " << wRodada << "\n"
                                                                             << Junta(FMensagens);
    EXPECT_EQ(Valor("select gen_id(GEN_CHAVE_TERCEIRO, 0) from rdb$database"), S + 4) << "rodada " << wRodada;
    Confere();
  }
}

// A Simples Nacional optant's exits of the set get their bases before the review confirms them;
// another company's, not an optant, get none (its notes are stored all the same).
TEST_F(ImportacaoICMS115, SimplesNacionalBasesOnlyForAnOptant) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE' WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 4, BDCOMERCIO = 'TRUE', BDCNPJEMP = '12.345.678/0001-95' WHERE BDCODEMP = 2");
  for (int n : {5307000, 5303000})
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + std::to_string(n) + ", 1, 5, 1, 'TRUE')");
  GravaConjuntos();
  auto wBases = [&](int prEmp) {
    return Valor("select count(*) from OKA_EMP_TMOVSAISN where BDCODEMP = " + std::to_string(prEmp));
  };
  for (int wEmp : {1, 2}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    Executa(wEmp);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(wEmp)), 2)
        << Junta(FMensagens) << Junta(FRetidas);
    Confere();
  }
  EXPECT_GT(wBases(1), 0);
  EXPECT_EQ(wBases(2), 0);
}

// The tax values as read name their unit by its code in the unit registry: a unit the registry
// holds (whatever its case in the file), and one the set's products bring, registered by the run.
TEST_F(ImportacaoICMS115, TheItemsUnitIsNamedByItsRegistryCode) {
  SQL("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) VALUES (7, 'UN', 'UNIDADE')");
  std::string wMinutos = Item(8, "5303", "TV200", 30000);
  wMinutos.replace(103, 6, "MIN   ");
  std::string wMinusculas = Item(8, "5307", "BL100", 10000);
  wMinusculas.replace(103, 6, "un    ");
  Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
  Grava(Nome2017("2403", 'D'), {Cadastro(cCNPJCliente, "Cliente")});
  Grava(Nome2017("2403", 'M'), {Mestre(cCNPJCliente, "Cliente", 8, 50000)});
  Grava(Nome2017("2403", 'I'), {Item(8, "5307", "BL100", 10000), wMinutos, wMinusculas});
  Executa(1);
  EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select I.BDORDEM, U.BDAPEUNIMED from OKA_EMP_TMOVPROSAIIMPORI I "
                                                     "left join TUNIDADEMEDIDA U on U.BDCODUNIMED = I.BDCODUNIMED "
                                                     "where I.BDCODEMP = 1 order by 1, 2"),
            (std::vector<std::string>{"1|UN", "1|UN", "2|MIN"}))
      << Junta(FMensagens) << Junta(FRetidas);
  EXPECT_EQ(Valor("select count(*) from TUNIDADEMEDIDA where upper(BDAPEUNIMED) = 'UN'"), 1);
  Confere();
}

// An office's registry holds every city of the country. The registry file names each participant's
// city and state without the city's code, with or without the accents of its name: each participant
// gets the registry's city of that name and state, and a run of 40 participants reads no more rows
// of the cities, states and municipalities than one of 4: the look-ups go by index, and each
// state's municipalities are read once a run, not once per participant.
TEST_F(ImportacaoICMS115, ParticipantsCitiesAreFoundByIndexAndEachStatesMunicipalitiesReadOnce) {
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) SELECT M.BDCODIBGE - 1000000, M.BDNOME, "
      "U.BDCODUF, M.BDCODIBGE FROM TMUNICIPIOS_IBGE M JOIN TUF U ON U.BDSIGLAUF = M.BDSIGLAUF WHERE M.BDCODIBGE <> 3550308");
  const struct {
    const char* Cidade;
    const char* UF;
    int Registro;
  } cCidades[] = {{"SAO PAULO", "SP", 3550308}, {"CAMPINAS", "SP", 2509502}, {"Rio de Janeiro", "RJ", 2304557},
                  {"NITEROI", "RJ", 2303302}};
  auto wLidas = [this](const char* prColuna, const char* prTabelas) {
    return Valor(std::string("SELECT COALESCE(SUM(R.") + prColuna + "), 0) FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R "
                 "ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                 "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME IN (" + prTabelas + ")");
  };
  const char* cCidadesEstados = "'TCIDADE', 'TUF', 'TMUNICIPIOS_IBGE'";
  std::vector<long long> wSequencia, wMunicipios;
  int wProximo = 1;
  for (int wParticipantes : {4, 40}) {
    SCOPED_TRACE(std::to_string(wParticipantes) + " participantes");
    std::vector<std::string> wCadastro, wEsperado;
    for (int p = 0; p < wParticipantes; ++p, ++wProximo) {
      const auto& c = cCidades[p % 4];
      const std::string wDoc = teste::ComDigitosCNPJ("5566677" + Zeros(wProximo, 4) + "0");
      TLinhaFixa l(287);
      l.FLinha = Cadastro(wDoc, "Cliente " + std::to_string(wProximo));
      l.Poe(152, std::string(c.Cidade) + std::string(30 - std::string(c.Cidade).size(), ' ')).Poe(182, c.UF);
      wCadastro.push_back(l.FLinha);
      wEsperado.push_back(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc) + "|" +
                          std::to_string(c.Registro));
    }
    std::sort(wEsperado.begin(), wEsperado.end());
    Grava(Nome2017("2403", 'C'), {"12.345.678/0001-95" + std::string(100, ' ')});
    Grava(Nome2017("2403", 'D'), wCadastro);
    const long long wSequenciaAntes = wLidas("MON$RECORD_SEQ_READS", cCidadesEstados);
    const long long wMunicipiosAntes = wLidas("MON$RECORD_IDX_READS", "'TMUNICIPIOS_IBGE'");
    Executa(1, tlSohPart);
    wSequencia.push_back(wLidas("MON$RECORD_SEQ_READS", cCidadesEstados) - wSequenciaAntes);
    wMunicipios.push_back(wLidas("MON$RECORD_IDX_READS", "'TMUNICIPIOS_IBGE'") - wMunicipiosAntes);
    const std::string wDe = std::to_string(wProximo - wParticipantes), wAte = std::to_string(wProximo);
    EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select BDCGCTER, BDCODCID from TTERCEIRO where BDNOMETER "
                                                       "starting with 'Cliente ' and cast(substring(BDNOMETER from 9) "
                                                       "as integer) between " + wDe + " and " + wAte + " - 1 order by 1"),
              wEsperado)
        << Junta(FMensagens);
    Confere();
  }
  EXPECT_GT(wMunicipios.front(), 0);
  EXPECT_EQ(wMunicipios.back(), wMunicipios.front());
  EXPECT_EQ(wSequencia.back(), wSequencia.front());
  EXPECT_EQ(Valor("select count(*) from TCIDADE"), Valor("select count(*) from TMUNICIPIOS_IBGE"));
}

}  // namespace ImportacaoICMS115Test_

namespace ImportacaoICMS115Test_ {

// A name of 33 characters is of the layout of 2017 (month at 22-25), one of 15 of the earlier one
// (month at 6-9); the type is the last letter before the volume; any other name is no file of a set.
TEST(ImportacaoICMS115Nomes, TheNameGivesLayoutTypeAndMonth) {
  const struct {
    const char* Nome;
    bool Valido;
    char Tipo;
    int Ano, Referencia;
  } cCasos[] = {{"SP12345678000195""22U  2403N01M.001", true, 'M', 2017, 202403},
                {"SP12345678000195""22U  2412N01I.002", true, 'I', 2017, 202412},
                {"SPU  2403N1D.001", false, 0, 0, 0},
                {"SPU002403NM.001", true, 'M', 2016, 202403},
                {"SPU001612NC.001", true, 'C', 2016, 201612},
                {"SPU002403NX.001", false, 'X', 2016, 202403},
                {"leiame.txt", false, 0, 0, 0}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    char t = 0;
    int a = 0, r = 0;
    EXPECT_EQ(TImportacaoICMS115DBMGR::DadosNomeArquivo(c.Nome, t, a, r), c.Valido);
    if (c.Tipo) {
      EXPECT_EQ(t, c.Tipo);
      EXPECT_EQ(a, c.Ano);
      EXPECT_EQ(r, c.Referencia);
    }
  }
}

// "000" and a valid CPF is that CPF; a valid CNPJ (also of eight leading zeros) stays as read.
TEST(ImportacaoICMS115Nomes, TheRecordsDocumentIsACNPJOrACPF) {
  EXPECT_EQ(TImportacaoICMS115DBMGR::CNPJPrimeiro("00052998224725"), "52998224725");
  EXPECT_EQ(TImportacaoICMS115DBMGR::CNPJPrimeiro("00000000000191"), "00000000000191");
  EXPECT_EQ(TImportacaoICMS115DBMGR::CNPJPrimeiro("12345678000195"), "12345678000195");
  EXPECT_EQ(TImportacaoICMS115DBMGR::GetValorFormatado("00000010050"), Currency::FromRaw(1005000));
  EXPECT_EQ(TImportacaoICMS115DBMGR::GetValorFormatado("-0000000500"), Currency() - Currency::FromRaw(50000));
  EXPECT_EQ(TImportacaoICMS115DBMGR::GetAliquotaFormatado("016500"), Currency::FromRaw(16500));
}

}  // namespace ImportacaoICMS115Test_
