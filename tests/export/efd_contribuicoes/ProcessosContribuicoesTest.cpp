// The referenced processes the documents of the EFD Contribuições export cite: processes saved
// through their manager (with their validity, movement kind and, for some, the documents linked one
// by one), the documents typed on the entry screens; the citations the database answers per
// register, and the D111/D209 they give in block D.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/uOKA_BASE_TPROCREFDBMGR.h"
#include "core/uOKA_EMP_TPROCREFC890DBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace ProcessosContribuicoesTest_ {

using teste::TCenarioLivros;

struct TProcesso {
  const char* Numero;
  int Movimento;  // 0 entries, 1 exits ...
  TDateTime Inicio, Fim;  // Fim 0: open
  std::vector<int> Documentos{};  // linked documents (none: every document of the period)
  int Origem = 1;                 // the origin's row: 1 judicial, 2 administrative
  const char* Vara = "";          // the court's identification (1010 ID_VARA)
};

class ContribuicoesProcessos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  // A process as its screen saves it: key from the server, judicial origin, its links.
  int Processo(const TProcesso& p) {
    auto* m = TOKA_EMP_TPROCREFC890MGR::CreateMgr(&FDono, true);
    m->GetSelect_Edit(7, 0);
    const int wChave = m->GetChave_Servidor(7);
    m->Append();
    m->SetCODEMP(7);
    m->SetCHAVE(wChave);
    m->SetORDEMINDORIG(p.Origem);
    m->SetORDEMACAO(Variant(1));
    m->SetNUMPROC(p.Numero);
    if (*p.Vara) m->SetIDVARA(p.Vara);
    m->SetDTINIVIG(Variant(p.Inicio));
    m->SetDTFINVIG(p.Fim == TDateTime() ? Variant() : Variant(p.Fim));
    m->SetPERIODOLAN(Variant(0));
    m->SetMOVIMENTO(p.Movimento);
    m->Post();
    for (int d : p.Documentos) {
      auto* l = TOKA_BASE_TPROCREFMGR::CreateMgr(&FDono, true);
      l->Append();
      l->SetCODEMP(7);
      l->SetCHAVE(wChave);
      l->SetCHAVELAN(d);
      l->SetMOVIMENTO(p.Movimento);
      l->Post();
    }
    return wChave;
  }
  // The product line of item 1 of a stored document as the product grid saves it: product 20 at
  // 1.000,00, PIS 1,65 % and COFINS 7,6 % under the PIS/COFINS code prCst of its side.
  void LinhaProduto(bool prSaida, int prChave, int prCst) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(7);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEM").SetAsInteger(1);
    p->FN("BDORDEMPRO").SetAsInteger(1);
    p->FN("BDCODPROD").SetAsInteger(20);
    p->FN("BDQTDITEM").SetAsFloat(1);
    p->FN("BDVLRITEM").SetAsCurrency(Currency::Parse("1000.00"));
    p->FN("BDCODCSTPIS").SetAsInteger(prCst);
    p->FN("BDBCPIS").SetAsCurrency(Currency::Parse("1000.00"));
    p->FN("BDALIQPIS").SetAsFloat(1.65);
    p->FN("BDVLRPIS").SetAsCurrency(Currency::Parse("16.50"));
    p->FN("BDCODCSTCOF").SetAsInteger(prCst);
    p->FN("BDBCCOFINS").SetAsCurrency(Currency::Parse("1000.00"));
    p->FN("BDALIQCOFINS").SetAsFloat(7.6);
    p->FN("BDVLRCOFINS").SetAsCurrency(Currency::Parse("76.00"));
    p->Post();
  }
  void Parametros() {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(2);
    m->SetCODCRIT(3);
    m->Post();
  }
  // (document, process number) the database cites for a register, company 7 selected as the
  // export selects it.
  std::vector<std::tuple<int, std::string, int>> Citacoes(const char* prRegistro) {
    FBanco.Conexao().ExecSQL("delete from TMP_EMPRESAS_SELECT");
    FBanco.Conexao().ExecSQL("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (7)");
    std::vector<std::tuple<int, std::string, int>> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             std::string("select BDCHAVE, BDNUMPROC, BDORDEMINDORIG from SP_RET_REF_1010_1020_EXPORT('2024-03-01', "
                         "'2024-03-31', '") +
             prRegistro + "') order by 1, 2"))
      w.emplace_back(r[0].AsInteger(), r[1].AsString(), r[2].AsInteger());
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// Entries 15 and 16 and exit 25 of March 2024. A process of the entries open since January cites
// both; one whose validity ended in February none; one linked to entry 16 only that entry; one of
// the exits linked to exit 25 that exit, under its own register; another company's documents never.
TEST_F(ContribuicoesProcessos, CitationsByValidityLinksAndRegister) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1, "
                           "'Justiça Federal')");
  TCenarioLivros c(FBanco.Conexao());
  for (int k : {15, 16}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = k;
    d.Numero = std::to_string(k);
    c.Grava(d);
  }
  c.Grava(TCenarioLivros::SaidaPadrao());
  ConfereLivros();
  Processo({"0001", 0, EncodeDate(2024, 1, 1), TDateTime()});
  Processo({"0002", 0, EncodeDate(2023, 1, 1), EncodeDate(2024, 2, 29)});
  Processo({"0003", 0, EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 20), {16}});
  Processo({"0004", 1, EncodeDate(2024, 1, 1), TDateTime(), {25}});
  using L = std::vector<std::tuple<int, std::string, int>>;
  EXPECT_EQ(Citacoes("C509"), (L{{15, "0001", 1}, {16, "0001", 1}, {16, "0003", 1}}));
  EXPECT_EQ(Citacoes("C609"), (L{{25, "0004", 1}}));
  EXPECT_EQ(Citacoes("ALL"), (L{{15, "0001", 1}, {16, "0001", 1}, {16, "0003", 1}, {25, "0004", 1}}));
  EXPECT_EQ(Citacoes("A111"), L{});
  // Another company selected: none of company 7's.
  FBanco.Conexao().ExecSQL("delete from TMP_EMPRESAS_SELECT");
  FBanco.Conexao().ExecSQL("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (9)");
  EXPECT_TRUE(FBanco.Conexao()
                  .ConsultaSQL("select * from SP_RET_REF_1010_1020_EXPORT('2024-03-01', '2024-03-31', 'ALL')")
                  .empty());
}

// A CT-e taken citing two processes and one rendered citing one: D111 and D209 under their
// documents, each process once; block 9 counts them.
TEST_F(ContribuicoesProcessos, TransportDocumentsCiteTheirProcesses) {
  TCenarioLivros c(FBanco.Conexao());
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Modelo = 57;
  e.Serie = "1";
  e.Participante = TCenarioLivros::cParticipante;
  c.Grava(e);
  auto s = TCenarioLivros::SaidaPadrao();
  s.Modelo = 57;
  s.Serie = "1";
  c.Grava(s);
  for (bool wSaida : {false, true}) {
    TOKA_EMP_TD100PADRAO* m = wSaida ? static_cast<TOKA_EMP_TD100PADRAO*>(TOKA_EMP_TD100SAIMGR::CreateMgr(&FDono, true))
                                     : static_cast<TOKA_EMP_TD100PADRAO*>(TOKA_EMP_TD100ENTMGR::CreateMgr(&FDono, true));
    m->Append();
    m->SetCODEMP(7);
    m->SetCHAVE(wSaida ? s.Chave : e.Chave);
    m->SetCODCSTPIS(Variant(wSaida ? 1 : 50));
    m->SetVL_BC_PIS(1500);
    m->SetALIQ_PIS(1.65);
    m->SetVLRPIS(24.75);
    m->SetCODCSTCOF(Variant(wSaida ? 1 : 50));
    m->SetVL_BC_COF(1500);
    m->SetALIQ_COF(7.6);
    m->SetVLRCOFINS(114);
    m->Post();
  }
  ConfereLivros();
  Processo({"1000", 0, EncodeDate(2024, 1, 1), TDateTime()});
  Processo({"2000", 0, EncodeDate(2024, 1, 1), TDateTime(), {e.Chave}});
  Processo({"3000", 1, EncodeDate(2024, 1, 1), TDateTime()});
  c.RegistraCadastroFederal();
  Parametros();
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  std::vector<std::string> wD;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|D", 0) == 0 && l.rfind("|D01", 0) != 0 && l.rfind("|D00", 0) != 0) wD.push_back(l.substr(0, 6));
  EXPECT_EQ(wD, (std::vector<std::string>{"|D100|", "|D101|", "|D105|", "|D111|", "|D111|", "|D200|", "|D201|",
                                          "|D205|", "|D209|", "|D990|"}))
      << wArquivo;
  EXPECT_NE(wArquivo.find("|D111|1000|1|\r\n|D111|2000|1|"), std::string::npos) << wArquivo;
  EXPECT_NE(wArquivo.find("|D209|3000|1|"), std::string::npos) << wArquivo;
  EXPECT_NE(wArquivo.find("|9900|D111|2|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|9900|D209|1|"), std::string::npos);
}

// An NF-e bought, citing a process of every entry of the period and one linked to it: C111 right
// after its C100, each process once; an NF-e sold cites only the exits' process.
TEST_F(ContribuicoesProcessos, GoodsNotesCiteTheirProcessesInC111) {
  TCenarioLivros c(FBanco.Conexao());
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Modelo = 55;
  e.Participante = TCenarioLivros::cParticipante;
  c.Grava(e);
  auto s = TCenarioLivros::SaidaPadrao();
  s.Modelo = 55;
  s.Participante = TCenarioLivros::cParticipante;
  c.Grava(s);
  // The purchase's line takes the credit code 50, the sale's the taxed exit code 01.
  LinhaProduto(false, e.Chave, 50);
  LinhaProduto(true, s.Chave, 1);
  FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, "
                           "'UN', 'Unidade') matching (BDCODUNIMED)");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', "
                           "'Produto', 91)");
  ConfereLivros();
  Processo({"1000", 0, EncodeDate(2024, 1, 1), TDateTime()});
  Processo({"2000", 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {e.Chave}});
  Processo({"3000", 1, EncodeDate(2024, 1, 1), TDateTime()});
  Processo({"4000", 0, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)});
  c.RegistraCadastroFederal();
  Parametros();
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  std::vector<std::string> wC;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|C1", 0) == 0) wC.push_back(l.rfind("|C111|", 0) == 0 ? l : l.substr(0, 6));
  EXPECT_EQ(wC, (std::vector<std::string>{"|C100|", "|C111|1000|1|", "|C111|2000|1|", "|C170|", "|C100|",
                                          "|C111|3000|1|", "|C170|"}))
      << wArquivo;
  EXPECT_NE(wArquivo.find("|9900|C111|3|"), std::string::npos);
}

// The processes of 1010/1020: a judicial one cited by two entries comes once; an administrative
// one whose validity ended before the period does not come; an open-ended one begun before does.
TEST_F(ContribuicoesProcessos, ReferencedProcessesOfTheCompanyOnceEach) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1,"
                           " 'Justiça Federal')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (2, 3,"
                           " 'Receita Federal')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATACAO_1010_1020 values (1, 1, '01', 'Decisão judicial')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATACAO_1010_1020 values (2, 1, '02', 'Decisão administrativa')");
  TCenarioLivros c(FBanco.Conexao());
  for (int k : {15, 16}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = k;
    d.Numero = std::to_string(k);
    c.Grava(d);
  }
  Processo({"J1", 0, EncodeDate(2024, 1, 1), TDateTime()});
  Processo({"A1", 0, EncodeDate(2023, 1, 1), EncodeDate(2024, 2, 29), {}, 2});
  Processo({"A2", 0, EncodeDate(2023, 6, 1), TDateTime(), {}, 2});
  c.RegistraCadastroFederal();
  Parametros();
  FBanco.Conexao().ExecSQL("delete from TMP_EMPRESAS_SELECT");
  FBanco.Conexao().ExecSQL("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (7)");
  TSQLMGR* wSel = TSQLMGR::CreateMgr(&FDono);
  wSel->CommandText("select BDCODEMP, 'FALSE' BDISSCP, 'FALSE' BDEXPORTAPORSCP from TEMPRESAS where BDCODEMP = 7");
  auto* a = new TDaoAgregado(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
  TDAOFactory& q = *a->SetDAOProcessosReferenciados();
  std::vector<std::string> w;
  for (q.First(); !q.Eof(); q.Next())
    w.push_back(q.FN("BDORDEMINDORIG").AsString() + " " + q.FN("BDNUMPROC").AsString() + " " +
                q.FN("BDCODNATACAO").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"1 J1 01", "2 A2 02"}));
  // The export runs with them (block 1 gathers them).
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  EXPECT_EQ(wPasta.Arquivos(), std::vector<std::string>{"SPED_CONTRIBUICOES_000007_032024.txt"});
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  EXPECT_FALSE(wArquivo.empty());
  // In the file: the judicial process once in 1010, the open administrative one in 1020.
  std::vector<std::string> w1;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|1010|", 0) == 0 || l.rfind("|1020|", 0) == 0) w1.push_back(l);
  EXPECT_EQ(w1, (std::vector<std::string>{"|1010|J1|||01|||", "|1020|A2|02||"})) << wArquivo;
}

// One judicial number registered twice (as two process rows citing two entries, the second with
// another court): one 1010 with the values of the row registered last, whatever order the rows
// come in from the database.
TEST_F(ContribuicoesProcessos, OneProcessCitedByTwoDocumentsGivesOne1010WithTheLastRowsValues) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1,"
                           " 'Justiça Federal')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATACAO_1010_1020 values (1, 1, '01', 'Decisão judicial')");
  TCenarioLivros c(FBanco.Conexao());
  for (int k : {15, 16}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = k;
    d.Numero = std::to_string(k);
    c.Grava(d);
  }
  Processo({"J7", 0, EncodeDate(2024, 1, 1), TDateTime(), {15}, 1, "VARA1"});
  Processo({"J7", 0, EncodeDate(2024, 1, 1), TDateTime(), {16}, 1, "VARA2"});
  c.RegistraCadastroFederal();
  Parametros();
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  ASSERT_FALSE(wArquivo.empty());
  std::vector<std::string> w1;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|1010|", 0) == 0) w1.push_back(l);
  EXPECT_EQ(w1, (std::vector<std::string>{"|1010|J7||VARA2|01|||"})) << wArquivo;
  EXPECT_NE(wArquivo.find("|9900|1010|1|"), std::string::npos);
  for (const std::string& p : teste::ProblemasEstruturaEfdContribuicoes(wArquivo)) ADD_FAILURE() << p;
  ConfereLivros();
}

// The layout's process number has at most 20 characters: a judicial number typed with its
// punctuation (25 characters) comes as its 20 digits, and 1010 and the documents' citations agree;
// one still longer without punctuation stays as typed and is told, never cut into another number;
// two administrative processes cited by the documents are two 1020.
TEST_F(ContribuicoesProcessos, AProcessNumberTypedWithPunctuationFitsTheLayoutAndALongerOneIsTold) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1,"
                           " 'Justiça Federal')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (2, 3,"
                           " 'Receita Federal')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATACAO_1010_1020 values (1, 1, '01', 'Decisão judicial')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATACAO_1010_1020 values (2, 1, '02', 'Decisão administrativa')");
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Chave = 15;
  d.Numero = "15";
  c.Grava(d);
  Processo({"0001234-56.2024.4.01.3400", 0, EncodeDate(2024, 1, 1), TDateTime()});
  Processo({"10880.720123/2024-11.ABCD-123", 0, EncodeDate(2024, 1, 1), TDateTime(), {}, 2});
  Processo({"10880.7201/24", 0, EncodeDate(2024, 1, 1), TDateTime(), {}, 2});
  c.RegistraCadastroFederal();
  Parametros();
  std::vector<std::string> wMensagens;
  const auto wArquivos = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1), &wMensagens);
  ASSERT_EQ(wArquivos.size(), 1u);
  const auto& l = wArquivos[0];
  const auto w1010 = teste_contribuicoes::Registros(l, "1010");
  ASSERT_EQ(w1010.size(), 1u);
  EXPECT_EQ(w1010[0].substr(0, 27), "|1010|00012345620244013400|") << w1010[0];
  // A short number keeps its punctuation; the long one stays whole and is named in the list.
  const auto w1020 = teste_contribuicoes::Registros(l, "1020");
  ASSERT_EQ(w1020.size(), 2u) << ::testing::PrintToString(w1020);
  EXPECT_EQ(w1020[0], "|1020|10880.7201/24|02||");
  EXPECT_EQ(w1020[1], "|1020|10880.720123/2024-11.ABCD-123|02||");
  int wAvisos = 0;
  for (const std::string& m : wMensagens)
    if (m == "Processo 10880.720123/2024-11.ABCD-123: o número tem mais de 20 caracteres mesmo sem a pontuação e o "
             "arquivo será recusado; corrija o número no cadastro do processo.")
      ++wAvisos;
  EXPECT_EQ(wAvisos, 1);
  // The entry's citation names the same number as its 1010.
  for (const std::string& r : teste_contribuicoes::Registros(l, "C111")) {
    if (r.find("|1|") != std::string::npos) {
      EXPECT_EQ(r, "|C111|00012345620244013400|1|");
    }
  }
  ConfereLivros();
}

}  // namespace ProcessosContribuicoesTest_
}  // namespace escrita::contribuicoes
