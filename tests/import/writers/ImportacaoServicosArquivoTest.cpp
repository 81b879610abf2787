// The import of service entries from a file of the standard service layout (and a partner's JSON
// lines) as the facade runs it: the manager reads the file, writes headers, items and withholdings
// through the service writers, and confirms through the review (the utility created by name in
// scheduled runs, the review tree otherwise). Twice, another company; ledger and orphan checks.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/writers/uImportacaoLancamentoServicoDBMGR.h"
#include "import/writers/uOKA_BASE_TTABISSDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;

namespace ImportacaoServicosArquivoTest_ {

// A line of the layout from its values by position (from 1), each between double quotes.
std::string LinhaLayout(const std::map<int, std::string>& prValores) {
  std::string w;
  for (int p = 1; p <= 241; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// A note's line: participant CNPJ, IBGE city, issue date, number, species, series, value, kind
// (and the nature of its side: 1933 taken, 5933 rendered).
std::map<int, std::string> Nota(const std::string& prNumero, const std::string& prValor, const std::string& prTipLan,
                                const std::string& prData = "2024-03-05") {
  return {{2, "12.345.678/0001-90"}, {3, "3550308"}, {5, prData}, {6, prNumero}, {8, "NFSE"},
          {9, "A"},                  {10, prValor},  {45, prTipLan},
          {99, prTipLan == "T" || prTipLan == "X" ? "1933000" : "5933000"}};
}

class ImportacaoServicosArquivo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::string FArquivo;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void TearDown() override { std::remove(FArquivo.c_str()); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FArquivo = FBanco.Arquivo() + ".servicos.txt";
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', 3550308, 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1933000, '1933')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5933000, '5933')");
    // The ISS situations: regular (file code 0) and cancelled (file code 2).
    auto* s = TOKA_BASE_TTABSITNFISSMGR::CreateMgr(FDono.get(), true);
    s->Open();
    for (auto [c, e] : {std::pair{10, 0}, std::pair{12, 2}}) {
      s->Append();
      s->SetCODSITNF(c);
      s->SetCODCID(3550308);
      s->SetCODSITNFEXP(e);
      s->SetDESSITNFEXP(e ? "Cancelada" : "Normal");
      s->Post();
    }
    s->CommitRetanning();
  }

  void Arquivo(const std::vector<std::string>& prLinhas) {
    std::ofstream f(FArquivo, std::ios::trunc);
    for (const auto& l : prLinhas) f << l << "\n";
  }

  // One run of the company over March 2024.
  void Executa(int prEmp, TTipoImportacaoAutomatica prTipo, TTipoImportacaoParceiro prParceiro = TipNenhum,
               bool prProdutoUmAUm = false) {
    auto* m = TImportacaoLancamentoServicoMGR::CreateMgr(FDono.get());
    m->SetProdutoUmAUm(prProdutoUmAUm);
    m->SetArquivo(FArquivo);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoImportacaoAutomatica(prTipo);
    m->SetTipoParceiro(prParceiro);
    m->Execute();
    FMensagens.clear();
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) FMensagens.push_back(i.FMensagem);
  }
  std::vector<std::string> FMensagens;

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasComoTexto(FBanco.Conexao(), prSQL);
  }
};

// The file of three notes and a line out of the period: kind, situation and withholdings of each,
// confirmed by the scheduled run's review, again in a second run (through the review tree) and for
// another company.
TEST_F(ImportacaoServicosArquivo, NotesOfTheFileConfirmedByEveryPath) {
  auto n10a = Nota("10", "100", "T");
  n10a[100] = "1.65";  // withheld PIS
  auto n10b = Nota("10", "50", "T");
  auto n11 = Nota("11", "0", "e");  // rendered, value 0, no situation: cancelled
  auto n12 = Nota("12", "70", "");  // no kind: rendered
  n12[130] = "N";
  auto n13 = Nota("13", "30", "X");
  n13[130] = "Z";  // no situation of its own
  n13[149] = "02";
  auto wFora = Nota("14", "10", "T", "2024-04-02");
  Arquivo({LinhaLayout(n10a), LinhaLayout(n10b), LinhaLayout(n11), LinhaLayout(n12), LinhaLayout(n13),
           LinhaLayout(wFora)});
  std::vector<std::string> wLinhasRetidas;
  TPackagesUtil::RegistraTela("TfrImportacaoLancamentoServicoTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wLinhasRetidas));
  Executa(1, tiaTrovo);
  // The line out of the period, and note 13 (cancelled by its document situation) reported.
  ASSERT_EQ(FMensagens.size(), 2u);
  EXPECT_EQ(FMensagens[0], "Lançamento - Documento 14, Data emissão 02/04/2024: Fora do período informado no filtro.");
  EXPECT_EQ(FMensagens[1], "Lançamento - chave '4': nota de serviço com situação cancelada/denegada/inutilizada!");
  Confere();
  Executa(1, tiaNenhum);  // the review tree confirms
  Confere();
  Executa(2, tiaTrovo);
  Confere();
  TPackagesUtil::RegistraTela("TfrImportacaoLancamentoServicoTreeView", nullptr);

  const std::vector<std::string> wNotas = {"10|1|10|150,00", "11|0|12|0,00", "12|0|10|70,00", "13|1|2|30,00"};
  std::vector<std::string> wEsperado;
  for (int e : {1, 2})
    for (int r = 0; r < (e == 1 ? 2 : 1); ++r)
      for (const auto& l : wNotas) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select s.BDCODEMP, s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODSITNF, s.BDVALORNOTA from OKA_EMP_TMOVSER s "
                   "order by s.BDCODEMP, s.BDCHAVE"),
            wEsperado);
  // The two lines of note 10 are its items; its withholding row is the only one.
  EXPECT_EQ(Linhas("select i.BDCODEMP, count(*), sum(i.BDVLRCONTAB) from OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER s "
                   "on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where s.BDNUMDOCINI = '10' group by 1"),
            (std::vector<std::string>{"1|2|300,00", "2|1|150,00"}));
  EXPECT_EQ(Linhas("select r.BDCODEMP, r.BDVLRPIS from OKA_EMP_TMOVSERRET r order by 1, r.BDCHAVE"),
            (std::vector<std::string>{"1|1,65", "1|1,65", "2|1,65"}));
}

// Without rows the run says so; a scheduled run without the review utility registered fails with
// its message and writes nothing.
TEST_F(ImportacaoServicosArquivo, NothingToImportAndNoReviewUtility) {
  Arquivo({});
  Executa(1, tiaNenhum);
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  Arquivo({LinhaLayout(Nota("20", "10", "T"))});
  TClassRegistry::UnRegisterClass(TUtilImportacao_Padrao_YK_Treeview::StaticClassName());
  try {
    Executa(1, tiaIntegracaoArquivosCliente);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(),
                 "TImportacaoLancamentoServicoMGR.Execute: classe \"TUtilImportacao_Padrao_YK_Treeview\" não encontrada!");
  }
  RegisterComponentClass<TUtilImportacao_Padrao_YK_Treeview>();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSER"), std::vector<std::string>{"0"});
  Confere();
}

// A partner's JSON lines: keyed by column name, a line out of the period imported too.
TEST_F(ImportacaoServicosArquivo, PartnerJSONLines) {
  Arquivo({R"({"BDCODTER": "12345678000190", "BDCODCID": "3550308", "BDDATAEMISSAO": "2024-03-05", "BDNUMDOCINI": "30", )"
           R"("BDESPECIE": "NFSE", "BDSERIE": "A", "BDVLRCONTAB": 80.5, "BDTIPLAN": "T", "BDCODNAT": "1933000"})",
           R"({"BDCODTER": "12345678000190", "BDCODCID": "3550308", "BDDATAEMISSAO": "2024-05-05", "BDNUMDOCINI": "31", )"
           R"("BDESPECIE": "NFSE", "BDSERIE": "A", "BDVLRCONTAB": 20, "BDTIPLAN": "T", "BDCODNAT": "1933000"})"});
  Executa(1, tiaTrovo, TipNibo);
  EXPECT_TRUE(FMensagens.empty()) << FMensagens.front();
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, s.BDVALORNOTA, s.BDCODTIPO from OKA_EMP_TMOVSER s order by 1"),
            (std::vector<std::string>{"30|80,50|165", "31|20,00|165"}));
  Confere();
}

// The line's kind, credit origin and credit base as the item receives them.
TEST(ImportacaoServicosLinha, KindCreditOriginAndCreditBase) {
  using M = TImportacaoLancamentoServicoMGR;
  for (auto [t, k] : {std::pair{"e", 0}, std::pair{"E", 0}, std::pair{"T", 1}, std::pair{"x", 1}, std::pair{" ", 0},
                      std::pair{"", 0}})
    EXPECT_EQ(M::TipLanLinha(t), k) << t;
  EXPECT_EQ(M::IndOrigCredLinha(0), 1);
  EXPECT_EQ(M::IndOrigCredLinha(1), 2);
  EXPECT_EQ(M::IndOrigCredLinha(-1), -1);
  const struct {
    const char* Texto;
    int TipLan, NatRec, NatBC;
  } cCasos[] = {{"12", 1, -1, 12}, {"12", 0, 12, -1}, {"0", 1, -1, -1}, {"AB", 1, -1, -1}, {"#", 1, -1, -1}, {"", 0, -1, -1}};
  for (const auto& c : cCasos) {
    int r = 0, b = 0;
    M::BaseCreditoLinha(c.Texto, c.TipLan, r, b);
    EXPECT_EQ(r, c.NatRec) << c.Texto << " " << c.TipLan;
    EXPECT_EQ(b, c.NatBC) << c.Texto << " " << c.TipLan;
  }
}

// The DMED row of a service rendered to a person: a company that declares DMED keeps one for a
// participant of 11 digits (a CPF, masked or not), with the responsible person and the beneficiary;
// a participant of 14 digits (a CNPJ, masked or not) or a service taken keeps none. The same file in
// a company that does not declare DMED keeps no row at all.
TEST_F(ImportacaoServicosArquivo, DMEDRowOnlyForAPersonOfARenderedService) {
  SQL("UPDATE TEMPRESAS SET BDTIPODECLARANTEDMED = 1 WHERE BDCODEMP = 1");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Paciente', '123.456.789-09', 3550308)");
  const struct {
    const char* Numero;
    const char* Participante;
    const char* TipLan;
  } cNotas[] = {
      {"60", "123.456.789-09", "E"},      // masked CPF: a row
      {"61", "12345678909", "E"},         // CPF digits: a row
      {"62", "12345678000190", "E"},      // CNPJ digits: none
      {"63", "12.345.678/0001-90", "E"},  // masked CNPJ: none
      {"64", "123.456.789-09", "T"},      // taken: none
  };
  std::vector<std::string> wLinhas;
  for (const auto& c : cNotas) {
    auto n = Nota(c.Numero, "1250.00", c.TipLan);
    n[2] = c.Participante;
    n[142] = "Maria Responsavel";
    n[143] = "529.982.247-25";
    n[144] = "Joao Beneficiario";
    n[145] = "111.444.777-35";
    n[146] = "1980-05-10";
    wLinhas.push_back(LinhaLayout(n));
  }
  Arquivo(wLinhas);
  TPackagesUtil::RegistraTela("TfrImportacaoLancamentoServicoTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", nullptr));
  for (int e : {1, 2}) {
    Executa(e, tiaTrovo);
    EXPECT_EQ(FMensagens, std::vector<std::string>{});
    Confere();
  }
  TPackagesUtil::RegistraTela("TfrImportacaoLancamentoServicoTreeView", nullptr);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSER"), std::vector<std::string>{"10"});
  EXPECT_EQ(Linhas("select s.BDCODEMP, s.BDNUMDOCINI, d.BDNOMERESP, d.BDCPFRESP, d.BDNOMERESPDEMED, d.BDCPEFRESPDMED, "
                   "d.BDDATANASCDMED from OKA_EMP_TMOVSERDMED d join OKA_EMP_TMOVSER s on s.BDCODEMP = d.BDCODEMP and "
                   "s.BDCHAVE = d.BDCHAVE order by 1, 2"),
            (std::vector<std::string>{
                "1|60|Maria Responsavel|529.982.247-25|Joao Beneficiario|111.444.777-35|10/05/1980",
                "1|61|Maria Responsavel|529.982.247-25|Joao Beneficiario|111.444.777-35|10/05/1980"}));
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, b.BDNOMERESP, b.BDCPFRESP, b.BDVALOR from OKA_EMP_TMOVSERDMEDBEM b join "
                   "OKA_EMP_TMOVSER s on s.BDCODEMP = b.BDCODEMP and s.BDCHAVE = b.BDCHAVE order by 1"),
            (std::vector<std::string>{"60|Joao Beneficiario|111.444.777-35|1250,00",
                                      "61|Joao Beneficiario|111.444.777-35|1250,00"}));
}

}  // namespace ImportacaoServicosArquivoTest_

namespace ImportacaoServicosArquivoTest_ {

// The income nature of a line: by its description code, the revenue code's first four characters
// and, for the IR, the tax.
TEST(ImportacaoServicosNaturezas, IncomeNatureByDescriptionAndRevenueCode) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDTRIB, BDCODRECEITA) "
            "VALUES (17001, '17001', 'IRPJ', '170806')");
  c.ExecSQL("INSERT INTO OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDTRIB, BDCODRECEITA) "
            "VALUES (17002, '17001', 'CSLL', '5952')");
  using M = TImportacaoLancamentoServicoMGR;
  EXPECT_EQ(M::CodigoNaturezaRendimento(c, 17001, 1708, "IRPJ"), 17001);
  EXPECT_EQ(M::CodigoNaturezaRendimento(c, 17001, 1708, "CSLL"), -1);
  EXPECT_EQ(M::CodigoNaturezaRendimento(c, 17001, 59, ""), 17002);  // '5952' padded: '  59'
  EXPECT_EQ(M::CodigoNaturezaRendimento(c, 17009, 1708, ""), -1);
  EXPECT_EQ(M::CodigoNaturezaRendimento(c, 0, 1708, ""), -1);
}

}  // namespace ImportacaoServicosArquivoTest_

namespace ImportacaoServicosArquivoTest_ {

// The note type of the file's code: the type row of the company's city with that export code; a
// code without row sets none.
TEST_F(ImportacaoServicosArquivo, NoteTypeOfTheCompanysCity) {
  auto* t = TOKA_BASE_TTABTPNFMGR::CreateMgr(FDono.get(), true);
  t->Open();
  t->Append();
  t->SetCODTPNF(7);
  t->SetCODCID(3550308);
  t->SetCODTPNFEXP(3);
  t->SetDESTPNF("Serviço prestado");
  t->Post();
  t->CommitRetanning();
  auto a = Nota("40", "10", "T");
  a[169] = "3";
  auto b = Nota("41", "10", "T");
  b[129] = "5";  // the online-declaration type first: no row
  b[169] = "3";
  Arquivo({LinhaLayout(a), LinhaLayout(b)});
  Executa(1, tiaTrovo);
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, s.BDCODTPNF from OKA_EMP_TMOVSER s order by 1"),
            (std::vector<std::string>{"40|7", "41|-"}));
  Confere();
}

}  // namespace ImportacaoServicosArquivoTest_

namespace ImportacaoServicosArquivoTest_ {

// The line's activity (by CNAE and code together, or by code), service nature, PIS and COFINS with
// their situations, credit origin, credit base and previdence activity reach the A170 row of the
// service's product: a line with the note's values keeps them; one without takes the company's
// product rates (1.65 and 7.60 on 1,000.00) and gives them to the line. Twice for one company and
// once for another, whose own rates apply.
TEST_F(ImportacaoServicosArquivo, LineValuesReachTheA170RowOfTheServicesProduct) {
  SQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (7, 'Consultoria')");
  SQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (10, 'Consultoria', "
      "'CONSULT', 7)");
  // CST 50 twice in each table: the shipped row (key 50) and an office's own (150).
  for (const char* t : {"OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (150, '50')",
                        "OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (150, '50')"})
    SQL(std::string("INSERT INTO ") + t);
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDCODCSTPISENT, BDCODCSTCOFENT, "
      "BDALIQPISENT, BDALIQCOFENT) VALUES (1, '10', 'Consultoria', 'Consultoria', 150, 150, 1.65, 7.60)");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDCODCSTPISENT, BDCODCSTCOFENT, "
      "BDALIQPISENT, BDALIQCOFENT) VALUES (2, '10', 'Consultoria', 'Consultoria', 150, 150, 0.65, 3.00)");
  SQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, BDIDCNAE, "
      "BDCONTABILIZAYK, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) VALUES (601, '1.07', 7, 3550308, "
      "202001, '6201-5/01', 'TRUE', 'TRUE', 'FALSE', 'FALSE')");
  SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDCODCID, BDREFERENCIA) VALUES (77, '3', "
      "3550308, 202001)");
  SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV) VALUES "
      "(14, '00000140', 'Vigente', '2015-01-01')");
  auto a = Nota("80", "1000", "T");
  for (auto [p, v] : std::map<int, std::string>{{49, "1.07"},  {152, "1000"}, {153, "0.65"}, {154, "6.50"},
                                                {155, "50"},    {159, "1000"}, {160, "3"},    {161, "30"},
                                                {162, "50"},    {167, "13"},   {172, "3"},    {189, "00000140"},
                                                {236, "0"},     {241, "6201-5/01"}})
    a[p] = v;
  auto b = Nota("81", "1000", "T");
  b[49] = "1.07";
  Arquivo({LinhaLayout(a), LinhaLayout(b)});
  Executa(1, tiaTrovo, TipNenhum, true);
  Confere();
  Executa(1, tiaTrovo, TipNenhum, true);
  Confere();
  Executa(2, tiaTrovo, TipNenhum, true);
  Confere();
  const std::string wA = "|80|10|1000.00|1000.00|0.65|6.50|1000.00|3.00|30.00|50|50|13|1|14";
  // An empty credit origin reads as 0 (stored 1); the link's situation codes stay its own in the
  // second run, though another code of the tables means the same official code.
  const std::string wB1 = "|81|10|1000.00|1000.00|1.65|16.50|1000.00|7.60|76.00|150|150|-|1|-";
  const std::string wB2 = "|81|10|1000.00|1000.00|0.65|6.50|1000.00|3.00|30.00|150|150|-|1|-";
  auto wPonto = [](std::vector<std::string> r) {
    for (auto& l : r)
      for (auto& c : l)
        if (c == ',') c = '.';
    return r;
  };
  EXPECT_EQ(wPonto(Linhas("select a.BDCODEMP, s.BDNUMDOCINI, a.BDCODPROD, a.BDVL_ITEM, a.BDVL_BC_PIS, a.BDALIQ_PIS, "
                          "a.BDVL_PIS, a.BDVL_BC_COFINS, a.BDALIQ_COFINS, a.BDVL_COFINS, a.BDCODCSTPIS, a.BDCODCSTCOF, "
                          "a.BDNAT_BC_CRED, a.BDIND_ORIG_CRED, a.BDORDENATVPREV from OKA_EMP_TA170 a join "
                          "OKA_EMP_TMOVSER s on s.BDCODEMP = a.BDCODEMP and s.BDCHAVE = a.BDCHAVE "
                          "order by a.BDCODEMP, s.BDCHAVE")),
            (std::vector<std::string>{"1" + wA, "1" + wB1, "1" + wA, "1" + wB1, "2" + wA, "2" + wB2}));
  // The activity and nature of the city on the line; the product's PIS and COFINS on the line
  // that had none.
  EXPECT_EQ(wPonto(Linhas("select i.BDCODEMP, s.BDNUMDOCINI, i.BDCODATVM, i.BDORDEMNATOPSER, i.BDVLRPIS, "
                          "i.BDVLRCOFINS from OKA_EMP_TMOVSERITENS i join OKA_EMP_TMOVSER s on s.BDCODEMP = "
                          "i.BDCODEMP and s.BDCHAVE = i.BDCHAVE order by i.BDCODEMP, s.BDCHAVE")),
            (std::vector<std::string>{"1|80|601|77|-|-", "1|81|601|-|16.50|76.00", "1|80|601|77|-|-",
                                      "1|81|601|-|16.50|76.00", "2|80|601|77|-|-", "2|81|601|-|6.50|30.00"}));
  // The links as they were: no second link, no product created, their situation codes kept.
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODPROD, BDCODCSTPISENT, BDCODCSTCOFENT from TCADPRO_VINC order by 1"),
            (std::vector<std::string>{"1|10|150|150", "2|10|150|150"}));
}

}  // namespace ImportacaoServicosArquivoTest_

namespace ImportacaoServicosArquivoTest_ {

// A partner's invoices: one JSON object a line holding "items". Skipped invoices, the situation, the
// date carried to an invoice without one, the ISS, PIS, COFINS, IR, INSS and CSLL of each, and the
// nature by the customer's city against the company's (by IBGE code). Stored once however often read.
TEST_F(ImportacaoServicosArquivo, PartnerInvoicesOfTheJSONLines) {
  SQL("UPDATE OR INSERT INTO TUF (BDCODUF, BDSIGLAUF) VALUES (26, 'SP') MATCHING (BDCODUF)");
  // The registry's city code differs from the IBGE code: the nature compares IBGE codes.
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'Campinas', 26, 3509502)");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (6933000, '6933')");
  const std::string wServico =
      R"("service": {"serviceListItemLC116": "1.07", "iss": {"retained": false, "value": 50, "aliquot": 5},)"
      R"( "pis": {"retained": true, "value": 0.65}, "cofins": {"retained": false, "value": 3},)"
      R"( "ir": {"value": 1.5, "aliquot": 1.5}, "inss": {"retained": false, "value": 11},)"
      R"( "csll": {"retained": true, "value": 1}})";
  const std::string wCliente = R"("customer": {"cpfCnpj": "12345678000190", "name": "Prestador", "address": )";
  Arquivo({R"({"items": [{"status": {"code": 100, "codrepro": "799"}, "number": "39", "value": 10, )" + wServico + "}, " +
               R"({"status": {"code": 100, "description": "Cancelada"}, "number": "40", )"
               R"("accrualRpsDate": "2024-03-10T09:00:00", "value": 1000.5, )" +
               wCliente + R"({"uf": "SP", "city": "São Paulo", "postalCode": "01.310-100"}}, )" + wServico + "}, " +
               R"({"number": "41", "value": 200, )" + wCliente + R"({"uf": "SP", "city": "Campinas"}}, )" + wServico +
               "}, " + R"({"status": {"number": 1}, "number": "43", "value": 5, )" + wServico + "}]}",
           R"({"items": [{"number": "42", "authorizeDate": "2024-03-20", "value": 300, )" + wCliente +
               R"({"uf": "SP", "city": "São Paulo"}}, )" + wServico + "}]}"});
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto* m = TImportacaoLancamentoServicoMGR::CreateMgr(FDono.get());
    m->SetArquivo(FArquivo);
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoImportacaoAutomatica(tiaTrovo);
    m->SetTipoParceiro(TipNibo);
    m->Execute();
    TLinhasLancamento& l = m->GetCdsFieldsLancamento();
    std::vector<std::string> wLinhas;
    for (const auto& r : l.Linhas()) {
      std::string w;
      for (const char* c : {"BDNUMDOCINI", "BDSITUACAODOC", "BDDATAEMISSAO", "BDVLRCONTAB", "BDCODCID", "BDCODNAT",
                            "BDVLRISS", "BDALIQISS", "BDISSRET", "BDRETPIS", "BDVLRCOFINS", "BDIRDEB", "BDRETINSS",
                            "BDRETCONSOC", "BDCODMUNATVM"}) {
        const Variant& v = r[static_cast<size_t>(l.Indice(c))];
        w += (w.empty() ? "" : "|") + (v.IsNull() ? std::string() : v.VarType() == TVarType::DateTime
                                                                      ? std::to_string(static_cast<int>(v.AsDateTime().Value))
                                                                      : v.AsString());
      }
      wLinhas.push_back(w);
    }
    const std::string d10 = std::to_string(static_cast<int>(EncodeDate(2024, 3, 10).Value));
    const std::string d20 = std::to_string(static_cast<int>(EncodeDate(2024, 3, 20).Value));
    // 39 (codrepro 799) and 43 (status without code) are skipped; 41 takes 40's date.
    ASSERT_EQ(wLinhas.size(), 3u);
    EXPECT_EQ(wLinhas[0], "40|02|" + d10 + "|1000,5|3550308|5933000|50|5||0,65|3|1,5||1|1.07");
    EXPECT_EQ(wLinhas[1], "41|00|" + d10 + "|200|3509502|6933000|50|5||0,65|3|1,5||1|1.07");
    EXPECT_EQ(wLinhas[2], "42|00|" + d20 + "|300|3550308|5933000|50|5||0,65|3|1,5||1|1.07");
    EXPECT_EQ(Linhas("select s.BDNUMDOCINI, i.BDCODNAT from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on "
                     "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE order by 1"),
              (std::vector<std::string>{"40|5933000", "41|6933000", "42|5933000"}))
        << (FMensagens.empty() ? std::string() : FMensagens.front());
    Confere();
  }
  // Another company: its own three entries; the first company's stay as they were.
  Executa(2, tiaTrovo, TipNibo);
  EXPECT_EQ(Linhas("select s.BDCODEMP, count(*) from OKA_EMP_TMOVSER s group by 1 order by 1"),
            (std::vector<std::string>{"1|3", "2|3"}));
  Confere();
}

// A postal code: eight digits, whatever their punctuation, as "12345-678"; anything else unchanged.
TEST(ImportacaoServicosCEP, PostalCodeOfEightDigits) {
  for (auto [t, r] : {std::pair{"12.345-678", "12345-678"}, std::pair{"12345678", "12345-678"},
                      std::pair{"1234567", "1234567"}, std::pair{"", ""}, std::pair{"123456789", "123456789"}})
    EXPECT_EQ(TImportacaoLancamentoPadraoMGR::FormatarCEP(t), r) << t;
}

}  // namespace ImportacaoServicosArquivoTest_
