// The service item writer driven as an NFS-e importer drives it: the header by the service-entry
// writer, then each service line by InicializaVariaveis, the setters and SetRegistro (which posts);
// the review confirms the headers with the server's keys. Twice in a run, a second run, another company.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;

namespace ImportacaoItensServicoTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoItensServico : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TLancamentoServicoMGR* H = nullptr;
  TLancamentoItemServicoMGR* I = nullptr;
  TImportacaoLancamentoServico* FCab = nullptr;
  TImportacaoItemLancamentoServico* FItem = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    // 1933 sends what the ISS base leaves to exempt, 2933 to other.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT) VALUES (1933000, '1933', 1)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT) VALUES (2933000, '2933', 2)");
  }

  void NovaExecucao() {
    auto* wSessao = new TComponent(FDono.get());
    H = TLancamentoServicoMGR::CreateMgr(wSessao, true, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoServico(wSessao);
    FCab->SetDAOLancamento(H);
    FCab->SetInconsistencias(new TInconsistencias_KVT(wSessao));
    FItem = new TImportacaoItemLancamentoServico(wSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FLista = new TInconsistencias_KVT(wSessao);
    FItem->SetInconsistencias(FLista);
  }

  TInconsistencias_KVT* FLista = nullptr;

  // A municipal activity of the host's registry (no manager of this product writes it).
  void Atividade(int prCod, const char* prCodMun, int prSer, int prCid, int prRef, const char* prCNAE = nullptr,
                 const char* prFlags = "'FALSE', 'FALSE', 'FALSE', 'FALSE'") {
    SQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, BDIDCNAE, BDCONTABILIZAYK, "
        "BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) VALUES (" +
        std::to_string(prCod) + ", '" + prCodMun + "', " + std::to_string(prSer) + ", " + std::to_string(prCid) + ", " +
        std::to_string(prRef) + ", " + (prCNAE ? "'" + std::string(prCNAE) + "'" : std::string("NULL")) + ", " + prFlags +
        ")");
  }

  std::vector<std::string> Mensagens() const {
    std::vector<std::string> r;
    for (const auto& i : FLista->Itens()) r.push_back(i.FMensagem);
    return r;
  }

  int Nota(int prEmp, int prNumero, int prSitNF = -1, const char* prCNPJ = "12345678000190", int prTipLan = 1) {
    FCab->InicializaVariaveis();
    if (prSitNF >= 0) FCab->SetCODSITNFLay(prSitNF);
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFSE");
    FCab->SetSerieLay("A");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay(prCNPJ);
    FCab->SetCODCIDLay(3550308);
    FCab->SetTIPLANLay(prTipLan);
    FCab->SetVALORNOTALay(M("100"));
    FCab->SetRegistro(false, false);
    H->Post();
    return FCab->GetChaveLancamento();
  }

  void Linha(int prEmp, int prChave, int prNat, int prAtv, const char* prContab,
             const std::function<void(TImportacaoItemLancamentoServico&)>& prValores = {}, bool prTroca = false) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(prNat);
    FItem->SetCODATVM(prAtv);
    FItem->SetVlrContabLay(M(prContab));
    if (prValores) prValores(*FItem);
    FItem->SetRegistro(prTroca, false, false, false);
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasComoTexto(FBanco.Conexao(), prSQL);
  }
};


// A note carrying only its four activity codes, in the order they are tried.
TNF_SERV NotaAtividades(const char* prUnico, const char* prAtv, const char* prServ, const char* prAtvSer) {
  TNF_SERV w;
  w.wCodAtvUnico = prUnico;
  w.wCodAtv = prAtv;
  w.wCodServ = prServ;
  w.wCodAtvSer = prAtvSer;
  return w;
}

TEST_F(ImportacaoItensServico, LinesByNatureAndActivityWithTheirISSAndIRInEveryRun) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int e : {1, 2}) {
      const int k = Nota(e, 10);
      // ISS base 80.00 of 100.00 on a nature of exempt split: 20.00 exempt.
      Linha(e, k, 1933000, 7, "60", [](auto& w) { w.SetBCISSSERLay(M("50")); w.SetVLRISSSERLay(M("2.50")); });
      Linha(e, k, 1933000, 7, "40", [](auto& w) { w.SetBCISSSERLay(M("30")); w.SetVLRISSSERLay(M("1.50")); });
      // Another activity is another line; an IR without base is over the accounting value.
      Linha(e, k, 1933000, 8, "30", [](auto& w) {
        w.SetBCIRSERLay(Currency());
        w.SetVLRIRSERLay(M("15"));
        w.SetALIQIRSERLay(M("1.5"));
      });
      Linha(e, k, 2933000, 7, "10");
    }
    Confirma();
  }
  const std::vector<std::string> wNota = {"1933000|7|100,00|80,00|4,00|20,00|-|-|-",
                                          "1933000|8|30,00|-|-|30,00|-|30,00|15,00",
                                          "2933000|7|10,00|-|-|-|10,00|-|-"};
  std::vector<std::string> wEsperado;
  for (int e : {1, 2})
    for (int r = 0; r < 2; ++r)
      for (const auto& l : wNota) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODNAT, BDCODATVM, BDVLRCONTAB, BDBCISSSER, BDVLRISSSER, BDISENTASISSSER, "
                   "BDOUTRASISSSER, BDBCIRSER, BDVLRIRSER from OKA_EMP_TMOVSERITENS order by BDCODEMP, BDCHAVE, BDORDEM"),
            wEsperado);
}

TEST_F(ImportacaoItensServico, AnExistingCTeHeaderWritesNothingAnotherTypeIsWrittenAgain) {
  NovaExecucao();
  const int k = Nota(1, 20);
  H->Edit();
  H->FN("BDCODTIPO").SetAsInteger(108);
  H->Post();
  H->SetExisteLancamento(true);
  Linha(1, k, 1933000, 7, "100");
  EXPECT_TRUE(I->IsEmpty());
  H->Edit();
  H->FN("BDCODTIPO").SetAsInteger(122);
  H->Post();
  Linha(1, k, 1933000, 7, "100");
  EXPECT_FALSE(I->IsEmpty());
  H->SetExisteLancamento(false);
  Confirma();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERITENS"), (std::vector<std::string>{"1"}));
}

// A note whose lines come back to a nature and activity after another one (A, B, A): the third line
// adds to the first, however many lines the run wrote before; the notes of company 2 are written
// before company 1's. Each run stores two lines a note, with the sums.
TEST_F(ImportacaoItensServico, ALineBackToANatureAndActivityAddsToItsLineInEveryRun) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int e : {2, 1})
      for (int n : {10, 11}) {
        const int k = Nota(e, n);
        Linha(e, k, 1933000, 7, "60");
        Linha(e, k, 1933000, 8, "30");
        Linha(e, k, 1933000, 7, "40");
      }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (int e : {1, 2})
    for (int r = 0; r < 2 * 2; ++r)
      for (const char* l : {"1933000|7|100,00", "1933000|8|30,00"}) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODNAT, BDCODATVM, BDVLRCONTAB from OKA_EMP_TMOVSERITENS "
                   "order by BDCODEMP, BDCHAVE, BDORDEM"),
            wEsperado);
}

// The city's activities as importers meet them: codes with and without punctuation, leading zeros,
// the versions of one code by reference, the CNAE alone, another city's registry.
// The participant of a note is found by the document the file gives as of the note's reference:
// the document of its latest reference row when it has one (the registry's own document no longer
// names it then), else the registry's; a document the registry does not know finds nobody. The
// second run finds the same.
TEST_F(ImportacaoItensServico, TheFilesDocumentFindsTheParticipantAsOfTheNotesReference) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (48, 'Antigo', '11.222.333/0001-81', "
      "3550308)");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCGCTER, BDNOMETER) VALUES (48, 202401, '55.666.777/0001-99', "
      "'Novo nome')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (49, 'Sem referencia', "
      "'22.333.444/0001-05', 3550308)");
  for (int wRun = 0; wRun < 2; ++wRun) {
    NovaExecucao();
    int n = 1400 + wRun * 10;
    for (const char* d : {"55.666.777/0001-99", "22.333.444/0001-05", "11.222.333/0001-81", "77.888.999/0001-00"})
      Linha(1, Nota(1, n++, -1, d), 1933000, 7, "10", {}, false);
    Confirma();
  }
  EXPECT_EQ(Linhas("select BDNUMDOCINI, coalesce(BDCODTER, 0) from OKA_EMP_TMOVSER order by BDCHAVE"),
            (std::vector<std::string>{"1400|48", "1401|49", "1402|0", "1403|0", "1410|48", "1411|49", "1412|0",
                                      "1413|0"}));
}

class ImportacaoItensServicoAtividade : public ImportacaoItensServico {
protected:
  void SetUp() override {
    ImportacaoItensServico::SetUp();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4205407, 'Florianópolis', 24, 4205407)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3543402, 'Ribeirão Preto', 26, 3543402)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (3, 'Filial SC', 4205407)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (4, 'Ribeirão', 3543402)");
    Atividade(101, "1.05", 11, 3550308, 202001);
    Atividade(102, "14.01", 12, 3550308, 202001);
    Atividade(103, "1402", 13, 3550308, 202001);
    Atividade(104, "07.02", 14, 3550308, 202001);
    Atividade(105, "25.01", 15, 3550308, 202201);
    Atividade(106, "25.01", 16, 3550308, 202306);
    Atividade(107, "31.01", 17, 3550308, 202001, "6201-5/01");
    Atividade(201, "1.05", 21, 4205407, 202001);
    Atividade(301, "1.01", 31, 3543402, 202001, "6201-5/01");
  }
};

TEST_F(ImportacaoItensServicoAtividade, TheNotesCodeFindsTheActivityVersionOfTheCompanysCity) {
  struct {
    int Emp;
    const char* Codigo;
    const char* CNAE;
    int Ref;
    int Atividade, Servico;
    const char* Gravado;
  } wCasos[] = {
      {1, "01.05", "#", 202403, 101, 11, "01.05"},      // leading zero the city leaves out
      {1, "1401", "#", 202403, 102, 12, "14.01"},       // the "." before the last two digits, written so
      {1, "14.02", "#", 202403, 103, 13, "1402"},       // the city writes it without punctuation
      {1, "7.2", "#", 202403, 104, 14, "7.2"},          // the "." forms: 7.02, 07.02
      {1, "25.01", "#", 202305, 105, 15, "25.01"},      // the version of 202201
      {1, "25.01", "#", 202307, 106, 16, "25.01"},      // the version of 202306
      {1, "25.01", "#", 202112, 105, 15, "25.01"},      // every version later: the first
      {1, "99.99", "6201-5/01", 202403, 107, 17, "99.99"},  // by the CNAE alone
      {1, "88.88", "#", 202403, -1, -1, "88.88"},       // none: no activity on the line
      {3, "01.05", "#", 202403, 201, 21, "01.05"},      // another city, its own registry
      {4, "5.55", "6201501", 202403, 301, 31, "5.55"},  // a city whose CNAE reads NNNN-N/NN
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int n = 0;
    for (const auto& c : wCasos) {
      const int k = Nota(c.Emp, 100 + ++n);
      Linha(c.Emp, k, 1933000, -1, "100", [&](auto& w) {
        w.SetCODMUNATVMLay(c.Codigo);
        w.SetIDCNAELay(c.CNAE);
        w.SetREFLANATVM(c.Ref);
      });
      EXPECT_EQ(FItem->GetCODATVM(), c.Atividade) << c.Codigo << " " << c.Ref;
      EXPECT_EQ(FItem->GetCODSER(), c.Servico) << c.Codigo << " " << c.Ref;
      EXPECT_EQ(FItem->GetCODMUNATVMLay(), c.Gravado) << c.Codigo << " " << c.Ref;
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (const auto& c : wCasos)
      wEsperado.push_back(std::to_string(c.Emp) + "|" + (c.Atividade < 0 ? "-" : std::to_string(c.Atividade)) +
                          "|100,00");
  EXPECT_EQ(Linhas("select i.BDCODEMP, i.BDCODATVM, i.BDVLRCONTAB from OKA_EMP_TMOVSERITENS i "
                   "join OKA_EMP_TMOVSER s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE "
                   "order by s.BDCHAVE, s.BDCODEMP"),
            wEsperado);
}

TEST_F(ImportacaoItensServicoAtividade, ACancelledNoteWithTheSwitchIsZeroedAndKeepsItsActivity) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
  auto wLinha = [&](int prEmp, int prChave) {
    Linha(prEmp, prChave, 1933000, -1, "100", [](auto& w) {
      w.SetCODMUNATVMLay("1.05");
      w.SetBCISSSERLay(M("80"));
      w.SetALIQREDISSSERLay(M("5"));
      w.SetVLRISSSERLay(M("4"));
      w.SetBCIRSERLay(M("100"));
      w.SetALIQIRSERLay(M("1.5"));
      w.SetVLRIRSERLay(M("1.5"));
    });
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    wLinha(1, Nota(1, 500, 2));  // cancelled
    wLinha(1, Nota(1, 501, 0));  // regular
    wLinha(3, Nota(3, 500, 2));
    Confirma();
  }
  const std::vector<std::string> wNota = {"1|500|101|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                                          "1|501|101|100,00|80,00|4,00|20,00|100,00|1,50|1,50",
                                          "3|500|201|0,00|0,00|0,00|0,00|0,00|0,00|0,00"};
  std::vector<std::string> wEsperado = wNota;
  wEsperado.insert(wEsperado.end(), wNota.begin(), wNota.end());
  EXPECT_EQ(Linhas("select i.BDCODEMP, s.BDNUMDOCINI, i.BDCODATVM, i.BDVLRCONTAB, i.BDBCISSSER, i.BDVLRISSSER, "
                   "i.BDISENTASISSSER, i.BDBCIRSER, i.BDALIQIRSER, i.BDVLRIRSER from OKA_EMP_TMOVSERITENS i "
                   "join OKA_EMP_TMOVSER s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE "
                   "order by s.BDCHAVE, s.BDCODEMP"),
            wEsperado);
  // Without the switch the cancelled note keeps its values.
  SQL("UPDATE TPARGER SET BDZERANFCANCELADA = 'FALSE'");
  NovaExecucao();
  wLinha(1, Nota(1, 502, 2));
  Confirma();
  EXPECT_EQ(Linhas("select i.BDVLRCONTAB, i.BDVLRISSSER from OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER s on "
                   "s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where s.BDNUMDOCINI = '502'"),
            (std::vector<std::string>{"100,00|4,00"}));
}

TEST_F(ImportacaoItensServicoAtividade, TheServiceNatureTakesTheLastVersionNotLaterThanTheReference) {
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (1, '7', 3550308, 202301)");
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (2, '7', 3550308, 202305)");
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (3, '7', 3550308, 202308)");
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (4, '7', 4205407, 202306)");
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (5, '8', 3550308, 202301)");
  struct {
    int Emp, Ref;
    const char* Natureza;
    const char* Ordem;
  } wCasos[] = {{1, 202306, "7", "2"}, {1, 202302, "7", "1"}, {1, 202212, "7", "-"},
                {3, 202306, "7", "4"}, {1, 202306, "8", "5"}, {1, 202306, "9", "-"}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int n = 0;
    for (const auto& c : wCasos) {
      const int k = Nota(c.Emp, 600 + ++n);
      Linha(c.Emp, k, 1933000, 7, "10", [&](auto& w) {
        w.SetCODNATOPSERLay(c.Natureza);
        w.SetREFLANATVM(c.Ref);
      });
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (const auto& c : wCasos) wEsperado.push_back(std::to_string(c.Emp) + "|" + c.Ordem);
  EXPECT_EQ(Linhas("select i.BDCODEMP, i.BDORDEMNATOPSER from OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER s on "
                   "s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE order by s.BDCHAVE, s.BDCODEMP"),
            wEsperado);
  EXPECT_TRUE(Mensagens().empty());
}

TEST_F(ImportacaoItensServicoAtividade, ACompanyWithoutCityGetsItsLineAndAMessage) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (5, 'Sem cidade')");
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (1, '7', 3550308, 202301)");
  NovaExecucao();
  const int k = Nota(5, 700);
  Linha(5, k, 1933000, -1, "10", [](auto& w) {
    w.SetCODNATOPSERLay("7");
    w.SetCODMUNATVMLay("1.05");
  });
  Confirma();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Nota fiscal \"700\". Empresa: \"5\" não possui cidade ou está inativa."}));
  // Without a city no city's activity is taken for it (codes repeat from city to city).
  EXPECT_EQ(Linhas("select BDVLRCONTAB, BDORDEMNATOPSER, BDCODATVM from OKA_EMP_TMOVSERITENS"),
            (std::vector<std::string>{"10,00|-|-"}));
}

TEST_F(ImportacaoItensServicoAtividade, PayrollMessagesOfAMEIProviderWithADocumentHoldingAQuote) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDENQSIMPLESFEDTER) VALUES (46, 'Prestador MEI', "
      "'98.765.432/0001-10', 3550308, 3)");
  // RPA activities sent to the payroll: one not accounted here for MEI, one accounted; a third
  // neither (no message). The header holds the registry's document, punctuated: "PJ".
  Atividade(108, "17.01", 18, 3550308, 202001, nullptr, "'FALSE', 'FALSE', 'TRUE', 'TRUE'");
  Atividade(109, "17.02", 19, 3550308, 202001, nullptr, "'FALSE', 'TRUE', 'TRUE', 'TRUE'");
  Atividade(110, "17.03", 20, 3550308, 202001, nullptr, "'FALSE', 'FALSE', 'FALSE', 'FALSE'");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int n = 0;
    for (const char* wAtv : {"17.01", "17.02", "17.03"}) {
      const int k = Nota(1, 800 + ++n, -1, "98765432000110");
      Linha(1, k, 1933000, -1, "50", [&](auto& w) { w.SetCODMUNATVMLay(wAtv); });
    }
    // The same provider's document with a quote in it: the look-up takes its digits only.
    const int k = Nota(1, 804, -1, "98.765.432/0001-10'");
    Linha(1, k, 1933000, -1, "50", [&](auto& w) { w.SetCODMUNATVMLay("17.01"); });
    Confirma();
    const std::string wNome = "Prestador MEI";
    EXPECT_EQ(Mensagens(),
              (std::vector<std::string>{
                  "Nota fiscal \"801\", participante " + wNome + " - PJ integradas com o módulo Folha RPA não gera contabilização.",
                  "Nota fiscal \"802\", participante " + wNome + " - PJ  integradas com o módulo Folha RPA e contabilizadas no Fiscal.",
                  "Nota fiscal \"804\", participante " + wNome + " - PJ integradas com o módulo Folha RPA não gera contabilização."}))
        << wRun;
  }
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERITENS where BDCODATVM in (108, 109, 110)"),
            (std::vector<std::string>{"8"}));
}

TEST_F(ImportacaoItensServicoAtividade, TheWithheldIRTakesTheRevenueCodeOfTheCompanysConfiguration) {
  SQL("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECIR, BDNATRENDIRRF) "
      "values (1, 1, 202401, 1708, 15001)");
  SQL("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECIR, BDNATRENDIRRF) "
      "values (2, 1, 202406, 3280, 15002)");
  struct {
    int Emp, CodRec;
    const char* IR;
    const char* Esperado;
  } wCasos[] = {{1, -1, "15", "1708|15001"},  // the row in force in March 2024
                {1, 5952, "15", "5952|-"},    // the note's own code
                {1, -1, "0", "-|-"},          // no IR: no code
                {3, -1, "15", "-|-"}};        // a company without configuration
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int n = 0;
    for (const auto& c : wCasos) {
      const int k = Nota(c.Emp, 900 + ++n);
      Linha(c.Emp, k, 1933000, 7, "100", [&](auto& w) {
        w.SetCODRECLay(c.CodRec);
        w.SetVLRIRSERLay(M(c.IR));
        w.SetALIQIRSERLay(M("1.5"));
        w.SetBCIRSERLay(M("100"));
      });
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (const auto& c : wCasos) wEsperado.push_back(c.Esperado);
  EXPECT_EQ(Linhas("select i.BDCODREC, i.BDNATRENDIR from OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER s on "
                   "s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE order by s.BDCHAVE, s.BDCODEMP"),
            wEsperado);
  // Each note with IR got one withholding row with the note's IR, under its own entry.
  EXPECT_EQ(Linhas("select r.BDCODEMP, s.BDNUMDOCINI, r.BDVLRIR from OKA_EMP_TMOVSERRET r join OKA_EMP_TMOVSER s on "
                   "s.BDCODEMP = r.BDCODEMP and s.BDCHAVE = r.BDCHAVE order by s.BDCHAVE, s.BDCODEMP"),
            (std::vector<std::string>{"1|901|15,00", "1|902|15,00", "3|904|15,00", "1|901|15,00", "1|902|15,00",
                                      "3|904|15,00"}));
}

TEST_F(ImportacaoItensServicoAtividade, TwoLinesOfANoteWithIRKeepOneWithholdingRow) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int e : {1, 3}) {
      const int k = Nota(e, 950);
      for (int wAtv : {7, 8})
        Linha(e, k, 1933000, wAtv, "100", [](auto& w) {
          w.SetVLRIRSERLay(M("15"));
          w.SetVLRIRITEMSERLay(M("7.5"));
          w.SetALIQIRSERLay(M("1.5"));
          w.SetBCIRSERLay(M("50"));
        });
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select r.BDCODEMP, r.BDVLRIR from OKA_EMP_TMOVSERRET r order by r.BDCHAVE, r.BDCODEMP"),
            (std::vector<std::string>{"1|15,00", "3|15,00", "1|15,00", "3|15,00"}));
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODATVM, BDVLRIRSER from OKA_EMP_TMOVSERITENS order by BDCHAVE, BDCODEMP, BDORDEM"),
            (std::vector<std::string>{"1|7|7,50", "1|8|7,50", "3|7|7,50", "3|8|7,50", "1|7|7,50", "1|8|7,50",
                                      "3|7|7,50", "3|8|7,50"}));
}

TEST_F(ImportacaoItensServicoAtividade, TheHeadersWithholdingRowOfASecondRunIsItsOwn) {
  // The header gives the IR withheld; the line's IR does not replace it.
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int e : {1, 3}) {
      FCab->InicializaVariaveis();
      FCab->SetCodEmpLay(e);
      FCab->SetNumDocIniLay(Variant(960));
      FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
      FCab->SetEspecieLay("NFSE");
      FCab->SetSerieLay("A");
      FCab->SetAltCodTerLay(0);
      FCab->SetCNPJTerLay("12345678000190");
      FCab->SetCODCIDLay(3550308);
      FCab->SetTIPLANLay(1);
      FCab->SetVALORNOTALay(M("100"));
      FCab->SetVLRRETIRLay(M(wRun == 1 ? "20" : "25"));
      FCab->SetRegistro(false, false);
      H->Post();
      Linha(e, FCab->GetChaveLancamento(), 1933000, 7, "100", [](auto& w) { w.SetVLRIRSERLay(M("15")); });
    }
    Confirma();
  }
  EXPECT_EQ(Linhas("select r.BDCODEMP, r.BDVLRIR from OKA_EMP_TMOVSERRET r order by r.BDCHAVE, r.BDCODEMP"),
            (std::vector<std::string>{"1|20,00", "3|20,00", "1|25,00", "3|25,00"}));
}

TEST_F(ImportacaoItensServicoAtividade, AServiceProvidedBySimplesNacionalCompanyGetsItsActivitysBaseRow) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDSERVICO, BDANEXOIII, BDANEXOIII_2018, "
      "BDCODPLANOCONFSN) VALUES (6, 'Simples', 3550308, 1, 'TRUE', 'TRUE', 'TRUE', 1)");
  // Activity 101 (1.05): base 16 preponderant, base 11 when the ISS is withheld.
  for (const char* v : {"(1, 3550308, 101, 3, 2, 11, 'FALSE')", "(1, 3550308, 101, 3, 3, 16, 'TRUE')"})
    SQL(std::string("INSERT INTO OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
                    "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) VALUES ") + v);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    TOKA_EMP_TMOVPADRAOSNMGR* S = I->GetSimplesNacional();
    ASSERT_NE(S, nullptr);
    S->SetObjListaDaoConsulta(new TObjListaDAOConsulta(FDono.get()));
    S->AtualizaDaoSimplesNacionalExistentes(Variant(6), TTextoSQL(), 2024);
    auto wLinha = [&](int prEmp, int prChave, const char* prValor, const char* prRetISS) {
      Linha(prEmp, prChave, 1933000, -1, prValor, [&](auto& w) {
        w.SetCODMUNATVMLay("1.05");
        w.SetVlrRetISS(M(prRetISS));
      });
    };
    const int a = Nota(6, 1000, -1, "12345678000190", 0);
    wLinha(6, a, "100", "0");
    wLinha(6, a, "20", "0");                                // the row follows the line's value
    wLinha(6, Nota(6, 1001, -1, "12345678000190", 0), "50", "2.5");  // ISS withheld
    wLinha(6, Nota(6, 1002, 2, "12345678000190", 0), "70", "0");     // cancelled
    wLinha(6, Nota(6, 1003, -1, "12345678000190", 1), "80", "0");    // a service taken
    wLinha(1, Nota(1, 1004, -1, "12345678000190", 0), "90", "0");    // a company outside the Simples Nacional
    Confirma();
  }
  const std::vector<std::string> wRun = {"1000|1|16|3|120,00", "1001|1|11|2|50,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select m.BDNUMDOCINI, s.BDORDEM, s.BDCODBASESN, s.BDCODCONFATVMSN, cast(s.BDVLRBASE as "
                   "numeric(18, 2)) from OKA_EMP_TMOVSERSN s join OKA_EMP_TMOVSER m on m.BDCODEMP = s.BDCODEMP and "
                   "m.BDCHAVE = s.BDCHAVE order by m.BDCHAVE"),
            wEsperado);
}

TEST_F(ImportacaoItensServicoAtividade, TheCFOPPlanConvertsOnlyTheServiceLinesOfItsActivity) {
  auto* P = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(FDono.get(), true, false);
  P->CommandText("select * from OKA_BASE_TPLANOCFOP where 1 = 0");
  P->Append();
  const int wPlano = P->GetCodigoPlanoTroca();
  P->SetCODPLACFOP(wPlano);
  P->SetDESCPLACFOP("Serviços");
  P->Post();
  auto* R = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(FDono.get(), true, false);
  R->CommandText("select * from OKA_BASE_TPLANOCFOPCONF where 1 = 0");
  struct {
    int De, Para, Movimento, Atv;
  } const cLinhas[] = {
      {1933000, 2933000, 2, 8},  // service lines of activity 8
      {1933000, 2933000, 0, 0},  // incoming goods only
  };
  for (const auto& l : cLinhas) {
    R->Append();
    R->SetCODPLACFOP(wPlano);
    R->SetCHAVE(R->GetNovaChave(wPlano));
    R->SetCODNATDE(l.De);
    R->SetCODNATPARA(l.Para);
    R->SetMOVIMENTO(l.Movimento);
    R->FN("BDCODATVM").SetAsInteger(l.Atv);
    R->SetQTDFILTRO(2);
    R->Post();
  }
  SQL("update TEMPRESAS set BDCODPLACFOP = " + std::to_string(wPlano) + " where BDCODEMP = 1");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k = Nota(1, 1100);
    Linha(1, k, 1933000, 7, "10", {}, true);
    Linha(1, k, 1933000, 8, "20", {}, true);
    Linha(1, k, 1933000, 8, "5", {}, true);   // the same line, found by its original nature
    Linha(1, k, 1933000, 9, "30", {}, false);  // written without plans
    Linha(3, Nota(3, 1100), 1933000, 8, "40", {}, true);  // a company without the plan
    Confirma();
  }
  const std::vector<std::string> wRun = {"1|7|1933000|10,00", "1|8|2933000|25,00", "1|9|1933000|30,00",
                                         "3|8|1933000|40,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODATVM, BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVSERITENS "
                   "order by BDCHAVE, BDCODEMP, BDORDEM"),
            wEsperado);
}

TEST_F(ImportacaoItensServicoAtividade, ExchangePlansRunOnLinesWithoutAServiceProduct) {
  // Plan 31 of company 1: service lines of series A go to nature 2933000.
  auto* P = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
  P->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  P->Append();
  P->SetCODPLATROCA(31);
  P->SetCHAVE(1);
  P->SetTIPOLAN(tltServicos);
  P->SetSERIE("A");
  P->FieldByName("BDCODNATLANCACAO").SetAsInteger(2933000);
  P->AtualizaQtdFiltro();
  P->Post();
  SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 31, 200001, 0)");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k = Nota(1, 1200);
    Linha(1, k, 1933000, 7, "10", {}, true);  // an activity without service code: plans
    Linha(1, k, 1933000, -1, "20", [](auto& w) { w.SetCODMUNATVMLay("1.05"); }, true);  // activity 101, service 11
    Linha(1, k, 1933000, 8, "30", [](auto& w) { w.SetCodProdDefault(10); }, true);     // a default product
    Linha(1, k, 1933000, 9, "40", {}, false);                                          // written without plans
    Linha(3, Nota(3, 1200), 1933000, 7, "50", {}, true);                               // a company without plans
    Confirma();
  }
  const std::vector<std::string> wRun = {"1|7|2933000|10,00", "1|101|1933000|20,00", "1|8|1933000|30,00",
                                         "1|9|1933000|40,00", "3|7|1933000|50,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODATVM, BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVSERITENS "
                   "order by BDCHAVE, BDCODEMP, BDORDEM"),
            wEsperado);
}

// The same writers serve a company without plans before and after one with a plan whose row is
// limited to one activity; in the first run no company has a plan, the plan is created before the
// second. Only the second run's line of that activity, of the company with the plan, changes.
TEST_F(ImportacaoItensServicoAtividade, APlanCreatedBetweenRunsAppliesOnlyToItsCompanyAndActivity) {
  auto Corrida = [&] {
    NovaExecucao();
    Linha(3, Nota(3, 1300), 1933000, 7, "10", {}, true);
    const int k = Nota(1, 1301);
    Linha(1, k, 1933000, 7, "20", {}, true);
    Linha(1, k, 1933000, 8, "30", {}, true);
    Linha(3, Nota(3, 1302), 1933000, 7, "40", {}, true);
    Confirma();
  };
  Corrida();
  auto* P = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
  P->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  P->Append();
  P->SetCODPLATROCA(32);
  P->SetCHAVE(1);
  P->SetTIPOLAN(tltServicos);
  P->FieldByName("BDCODATVM").SetAsInteger(7);
  P->FieldByName("BDCODNATLANCACAO").SetAsInteger(2933000);
  P->AtualizaQtdFiltro();
  P->Post();
  SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 32, 200001, 0)");
  Corrida();
  EXPECT_EQ(Linhas("select S.BDCODEMP, S.BDNUMDOCINI, I.BDCODATVM, I.BDCODNAT, I.BDVLRCONTAB from OKA_EMP_TMOVSER S "
                   "join OKA_EMP_TMOVSERITENS I on I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE "
                   "order by S.BDCHAVE, S.BDCODEMP, I.BDORDEM"),
            (std::vector<std::string>{"3|1300|7|1933000|10,00", "1|1301|7|1933000|20,00", "1|1301|8|1933000|30,00",
                                      "3|1302|7|1933000|40,00", "3|1300|7|1933000|10,00", "1|1301|7|2933000|20,00",
                                      "1|1301|8|1933000|30,00", "3|1302|7|1933000|40,00"}));
}

TEST_F(ImportacaoItensServicoAtividade, CNAEAndCodeTogetherLayoutTypesAndACitysOwnMask) {
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4208203, 'Itajaí', 24, 4218707)");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (7, 'Itajaí', 4208203)");
  Atividade(401, "01.05-1/00", 41, 4208203, 202001);
  struct {
    int Emp;
    const char* Codigo;
    const char* CNAE;
    bool CodAtvCnae;
    int TipoISS, Atividade;
    const char* Gravado;
  } wCasos[] = {
      {1, "31.01", "6201-5/01", true, 3, 107, "31.01"},    // CNAE and code together
      {1, "31.01", "9999-9/99", true, 15, 107, "31.01"},   // they do not occur together: type 15 keeps the code's
      {1, "31.01", "9999-9/99", true, 1, 107, "31.01"},    // and type 1
      {1, "31.01", "9999-9/99", true, 3, -1, "31.01"},     // another type leaves it unresolved
      {1, "31.01", "9999-9/99", false, 3, 107, "31.01"},   // without the option the code alone decides
      {7, "0105100", "#", false, 22, 401, "01.05-1/00"},   // that city's mask AA.BB-C/DD
      {7, "0105100", "#", false, 3, -1, "0105100"},        // only for its layout types
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int n = 0;
    for (const auto& c : wCasos) {
      const int k = Nota(c.Emp, 1300 + ++n);
      Linha(c.Emp, k, 1933000, -1, "10", [&](auto& w) {
        w.SetCODMUNATVMLay(c.Codigo);
        w.SetIDCNAELay(c.CNAE);
        w.SetBuscarCodAtvCnae(c.CodAtvCnae);
        w.SetTipoISS(c.TipoISS);
      });
      EXPECT_EQ(FItem->GetCODATVM(), c.Atividade) << n;
      EXPECT_EQ(FItem->GetCODMUNATVMLay(), c.Gravado) << n;
    }
    Confirma();
  }
  // The activity code of a note the company's city registers, in the order the NFS-e fields are tried.
  NovaExecucao();
  FItem->InicializaVariaveis();
  FItem->SetCodEmpLay(1);
  EXPECT_EQ(FItem->GetAtvmValido(NotaAtividades("", "99.99", "1.05", "14.01")), "1.05");
  EXPECT_EQ(FItem->GetAtvmValido(NotaAtividades("14.01", "1.05", "", "")), "14.01");
  EXPECT_EQ(FItem->GetAtvmValido(NotaAtividades("", "", "", "77.77")), "");
  FItem->SetCodEmpLay(3);  // another city's registry
  EXPECT_EQ(FItem->GetAtvmValido(NotaAtividades("", "14.01", "1.05", "")), "1.05");
}

}  // namespace ImportacaoItensServicoTest_
