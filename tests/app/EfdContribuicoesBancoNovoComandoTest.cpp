// The EFD Contribuições of a month on a database just made by "escrita banco criar", with nothing
// but the README's commands run as processes: the official code tables the assessment and the file
// read come with the database, and an entry takes the company's own PIS/COFINS code by the standard
// conversion (never the supplier's exit code). A company of each regime, one taxed sale and one
// purchase for resale each; assessed and exported twice; ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace EfdContribuicoesBancoNovoComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using teste::piscofins::Registros;
using teste::piscofins::Junta;

// A company of the database, its regime and what its month gives.
struct TCaso {
  const char* Nome;
  int Empresa;
  const char* CNPJ;
  const char* Incidencia;  // "1" non-cumulative, "2" cumulative
  long long AliqPIS, AliqCOFINS;  // the sale's rates (ten-thousandths of a percent)
  const char* CSTCompra;          // the purchase's code in the file
  std::vector<std::string> BlocoM;
};

// The sale of 1.000,00 at CST 01 and the purchase for resale of 400,00, whose supplier wrote CST 01
// at 1,65 % and 7,6 %. Non-cumulative: contribution PIS 16,50 and COFINS 76,00, credit 6,60 and
// 30,40 on the purchase (CST 50, nature 01), due 9,90 and 45,60. Cumulative (0,65 % and 3 %): PIS
// 6,50 and COFINS 30,00 under code 51, the purchase without credit (CST 70), no M100/M500.
const std::vector<TCaso> cCasos{
    {"não cumulativa", 1, cEmpresa, "1", 16500, 76000, "50",
     {"|M100|101|0|400,00|1,6500|||6,60|0,00|0,00|0,00|6,60|0|6,60|0,00|",
      "|M105|01|50|400,00|0,00|400,00|400,00||0,000||",
      "|M200|16,50|6,60|0,00|9,90|0,00|0,00|9,90|0,00|0,00|0,00|0,00|9,90|",
      "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|",
      "|M500|101|0|400,00|7,6000|||30,40|0,00|0,00|0,00|30,40|0|30,40|0,00|",
      "|M505|01|50|400,00|0,00|400,00|400,00||0,000||",
      "|M600|76,00|30,40|0,00|45,60|0,00|0,00|45,60|0,00|0,00|0,00|0,00|45,60|",
      "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|"}},
    {"cumulativa", 2, cOutra, "2", 6500, 30000, "70",
     {"|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|6,50|0,00|0,00|6,50|6,50|",
      "|M210|51|1000,00|1000,00|0,00|0,00|1000,00|0,6500|0,000||6,50|0,00|0,00|0,00|0,00|6,50|",
      "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|30,00|0,00|0,00|30,00|30,00|",
      "|M610|51|1000,00|1000,00|0,00|0,00|1000,00|3,0000|0,000||30,00|0,00|0,00|0,00|0,00|30,00|"}}};

class EfdContribuicoesBancoNovo : public teste::TPastaTeste {
protected:
  fs::path FBanco;

  int Escrita(const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscritaEm(FBanco.string(), prArgs, prSaida);
  }
  // The company of prCaso registered by the commands, under real profit, with its EFD Contribuições
  // settings since January 2024 (incidence prIncidencia, nature 00, activity 2).
  void EmpresaDoCaso(const TCaso& prCaso, const std::string& prIncidencia) {
    std::string s;
    const std::string e = std::to_string(prCaso.Empresa);
    ASSERT_EQ(Escrita("empresa criar --codigo " + e + " --nome Empresa" + e + " --cnpj " + prCaso.CNPJ +
                          " --uf SP --municipio 3550308 --regime real",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo " + e + " --desde 202401 --incidencia " + prIncidencia +
                          " --criterio 3 --natureza-pj 00 --atividade 2",
                      s),
              0)
        << s;
  }
  void ConfereLivros(const std::string& prOnde) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    EXPECT_TRUE(teste::LivrosConferem(c)) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(c)) << prOnde;
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
  // The month's sale and purchase of the company, as their issuers wrote them, in a folder.
  fs::path Notas(const TCaso& prCaso) {
    const fs::path p = FPasta / ("nfe" + std::to_string(prCaso.Empresa));
    TNota v;
    v.Numero = 10 + prCaso.Empresa;
    v.Emit = prCaso.CNPJ;
    v.Dest = cFornecedor;
    TLinhaNota l{"5102", 100000};
    l.CSTPisCofins = "01";
    l.AliqPIS = prCaso.AliqPIS;
    l.AliqCOFINS = prCaso.AliqCOFINS;
    v.Linhas = {l};
    Grava(p / "venda.xml", TextoNota(v));
    TNota c;
    c.Numero = 20 + prCaso.Empresa;
    c.Dest = prCaso.CNPJ;
    TLinhaNota k{"5102", 40000};
    k.CSTPisCofins = "01";
    c.Linhas = {k};
    Grava(p / "compra.xml", TextoNota(c));
    return p;
  }
  // The file of March of company prEmp (empty when none was written), the command's exit code
  // expected prSaida.
  std::string Exporta(int prEmp, std::string& prSaida, int prSaidaEsperada = 0, const std::string& prOpcoes = "") {
    const fs::path d = FPasta / ("efd" + std::to_string(prEmp));
    fs::create_directories(d);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + std::to_string(prEmp) +
                          " --inicio 2024-03-01 --fim 2024-03-31 --pasta " + teste::EmAspasShell(d.string()) + prOpcoes,
                      prSaida),
              prSaidaEsperada)
        << prSaida;
    std::ifstream f(d / ("SPED_CONTRIBUICOES_00000" + std::to_string(prEmp) + "_032024.txt"), std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
  }
};

TEST_F(EfdContribuicoesBancoNovo, AMonthOfRealNotesIsAssessedAndExportedWithTheTablesTheDatabaseCameWith) {
  FBanco = FPasta / "novo.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  std::string wPrimeiro;
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    const std::string e = std::to_string(k.Empresa);
    ASSERT_EQ(Escrita("empresa criar --codigo " + e + " --nome Empresa" + e + " --cnpj " + k.CNPJ +
                          " --uf SP --municipio 3550308 --regime real",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo " + e + " --desde 202401 --incidencia " + k.Incidencia +
                          " --criterio 3",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(Notas(k).string()), s), 0) << s;
    ConfereLivros("importar nfe");
    // Without the company's nature and activity (0000), the export names the option that gives
    // each and writes no file.
    ASSERT_EQ(Escrita("apurar pis-cofins --empresa " + e + " --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
    for (const char* wOpcao : {"--natureza-pj 00..05", "--atividade 0|1|2|3|4|9"}) {
      EXPECT_EQ(Exporta(k.Empresa, s, 1), "") << s;
      EXPECT_NE(s.find(std::string("EFD Contribuições da empresa ") + e + ", 03/2024: campo obrigatório vazio; use " +
                       "\"escrita empresa sped-contribuicoes --codigo " + e + " --desde 202403 --incidencia 1|2|3 " +
                       "--criterio 1|2|3 " + wOpcao),
                std::string::npos)
          << s;
      ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo " + e + " --desde 202401 --incidencia " + k.Incidencia +
                            " --criterio 3 " + (wOpcao[2] == 'n' ? "--natureza-pj 00" : "--atividade 2"),
                        s),
                0)
          << s;
    }
    // Nor without its municipality (0000 COD_MUN), once taken away from its registration.
    ASSERT_EQ(Escrita("empresa alterar --codigo " + e + " --municipio \"\"", s), 0) << s;
    EXPECT_EQ(Exporta(k.Empresa, s, 1), "") << s;
    EXPECT_NE(s.find("EFD Contribuições da empresa " + e + ", 03/2024: campo obrigatório vazio; use \"escrita empresa "
                     "alterar --codigo " + e + " --municipio NNNNNNN\""),
              std::string::npos)
        << s;
    ASSERT_EQ(Escrita("empresa alterar --codigo " + e + " --municipio 3550308", s), 0) << s;
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      ASSERT_EQ(Escrita("apurar pis-cofins --empresa " + e + " --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
      ConfereLivros("apurar pis-cofins");
      const std::string a = Exporta(k.Empresa, s);
      // The company's nature and activity in 0000; the cumulative regime's criterion in 0110.
      const auto z = Registros(a, {"|0000|", "|0110|"});
      ASSERT_EQ(z.size(), 2u) << Junta(z);
      EXPECT_NE(z[0].find("|00|2|"), std::string::npos) << z[0];
      EXPECT_EQ(z[1], k.Incidencia == std::string("1") ? "|0110|1|1|1||" : "|0110|2||1|9|");
      const auto m = Registros(a, {"|M1", "|M2", "|M4", "|M5", "|M6", "|M8"});
      EXPECT_EQ(m, k.BlocoM) << Junta(m);
      // The purchase's line (an entry, C100 IND_OPER 0) with the company's code, never the
      // supplier's 01, and the sale's with its own; an entry without credit stays out of the file.
      const auto c = Registros(a, {"|C100|", "|C170|"});
      ASSERT_EQ(c.size(), k.CSTCompra == std::string("50") ? 4u : 2u) << Junta(c);
      for (size_t i = 0; i + 1 < c.size(); i += 2) {
        const bool wEntrada = c[i].rfind("|C100|0|", 0) == 0;
        std::vector<std::string> f;
        std::stringstream l(c[i + 1]);
        for (std::string x; std::getline(l, x, '|');) f.push_back(x);
        ASSERT_GT(f.size(), 31u) << c[i + 1];
        EXPECT_EQ(f[25], wEntrada ? k.CSTCompra : "01") << c[i + 1];
        EXPECT_EQ(f[31], wEntrada ? k.CSTCompra : "01") << c[i + 1];
      }
      {
        TConexaoBanco b;
        b.Conecta(FBanco.string());
        EXPECT_EQ(teste::LinhasTextoColunas(b, "select p.BDCSTPIS, c.BDCSTCOF from OKA_EMP_TMOVPROENT m join"
                                               " OKA_BASE_TTABCSTPIS p on (p.BDCODCSTPIS = m.BDCODCSTPIS) join"
                                               " OKA_BASE_TTABCSTCOF c on (c.BDCODCSTCOF = m.BDCODCSTCOF) where"
                                               " m.BDCODEMP = " + e),
                  std::vector<std::string>{std::string(k.CSTCompra) + "|" + k.CSTCompra});
      }
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasRegrasBlocoM(a), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(a), std::vector<std::string>{});
      if (wVez == 1) wPrimeiro = a;
      if (wVez == 2) EXPECT_EQ(a, wPrimeiro);
    }
  }
}

// The tables "banco criar" installs, against the published ones: how many codes each has and a
// sample of their rows as the Guia Prático gives them.
TEST_F(EfdContribuicoesBancoNovo, TheOfficialTablesComeWithEveryNewDatabase) {
  FBanco = FPasta / "tabelas.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  TConexaoBanco c;
  c.Conecta(FBanco.string());
  struct TTabela {
    const char* Nome;
    const char* Contagem;
    const char* Amostra;
    std::vector<std::string> Linhas;
  };
  const std::vector<TTabela> cTabelas{
      {"4.3.5", "select count(*) from OKA_BASE_TTABCSOCIAL_4_3_5",
       "select BDCODCSOCIALEXP, BDDESCRICAO from OKA_BASE_TTABCSOCIAL_4_3_5 where BDCODCSOCIALEXP in ('01', '51', '99')"
       " order by 1",
       {"14", "01|Contribuição não-cumulativa apurada a alíquota básica",
        "51|Contribuição cumulativa apurada a alíquota básica", "99|Contribuição para o PIS/Pasep - Folha de Salários"}},
      {"4.3.6", "select count(*) from OKA_BASE_TTAB_4_3_6",
       "select BDCODEXPCRE, BDDESCRICAO from OKA_BASE_TTAB_4_3_6 where BDCODEXPCRE in ('101', '208', '399') order by 1",
       {"30", "101|Crédito vinculado à receita tributada no mercado interno - Alíquota Básica",
        "208|Crédito vinculado à receita não tributada no mercado interno - Importação",
        "399|Crédito vinculado à receita de exportação - Outros"}},
      {"4.3.7", "select count(*) from OKA_BASE_TNATBCPISCOFINS",
       "select BDREGEXP, BDDESCRICAO from OKA_BASE_TNATBCPISCOFINS where BDREGEXP in ('01', '13', '18') order by 1",
       {"18", "01|Aquisição de bens para revenda", "13|Outras Operações com Direito a Crédito",
        "18|Estoque de abertura de bens"}},
      {"4.3.7 das linhas", "select count(*) from OKA_BASE_TAB_BC_CRED",
       "select BDNAT_BC_CRED_EXP, BDDESCRICAO from OKA_BASE_TAB_BC_CRED where BDNAT_BC_CRED_EXP in (3, 12) order by 1",
       {"18", "3|Aquisição de serviços utilizados como insumo",
        "12|Devolução de Vendas Sujeitas à Incidência Não-Cumulativa"}},
      {"4.3.8", "select count(*) from OKA_BASE_TTABCODAJUEFDC",
       "select BDCODAJUEXP, BDDESCAJUEFDC from OKA_BASE_TTABCODAJUEFDC where BDCODAJUEXP in ('01', '06') order by 1",
       {"6", "01|Ajuste Oriundo de Ação Judicial", "06|Estorno"}},
      {"natureza da retenção", "select count(*) from OKA_BASE_TIND_NAT_RET",
       "select BDREGEXP, BDDESCRICAO from OKA_BASE_TIND_NAT_RET where BDREGEXP in ('01', '03', '99') order by 1",
       {"6", "01|Retenção por Órgãos, Autarquias e Fundações Federais",
        "03|Retenção por Pessoas Jurídicas de Direito Privado", "99|Outras Retenções"}},
      {"códigos de receita", "select count(*) from TCODREC where BDCODRECOF in ('5952', '5960', '5979', '6147', '6175', '6190')",
       "select BDCODRECOF from TCODREC where BDCODREC = 6190", {"6", "6190"}},
      // The conversion of the supplier's code on an entry, by exit code.
      {"conversão PIS", "select count(*) from OKA_BASE_TCSTPISCORENTSAI",
       "select s.BDCSTPIS, e.BDCSTPIS from OKA_BASE_TCSTPISCORENTSAI c join OKA_BASE_TTABCSTPIS s on (s.BDCODCSTPIS ="
       " c.BDCODCSTPISSAI) join OKA_BASE_TTABCSTPIS e on (e.BDCODCSTPIS = c.BDCODCSTPISENT) where s.BDCSTPIS in ('01',"
       " '04', '05', '06', '08') order by 1",
       {"11", "01|50", "04|73", "05|75", "06|73", "08|74"}},
      {"conversão COFINS", "select count(*) from OKA_BASE_TCSTCOFCORENTSAI",
       "select s.BDCSTCOF, e.BDCSTCOF from OKA_BASE_TCSTCOFCORENTSAI c join OKA_BASE_TTABCSTCOF s on (s.BDCODCSTCOF ="
       " c.BDCODCSTCOFSAI) join OKA_BASE_TTABCSTCOF e on (e.BDCODCSTCOF = c.BDCODCSTCOFENT) where s.BDCSTCOF in ('02',"
       " '07', '09', '49') order by 1",
       {"11", "02|50", "07|71", "09|72", "49|98"}}};
  for (const TTabela& t : cTabelas) {
    SCOPED_TRACE(t.Nome);
    std::vector<std::string> w = teste::LinhasTextoColunas(c, t.Contagem);
    for (auto& l : teste::LinhasTextoColunas(c, t.Amostra)) w.push_back(l);
    EXPECT_EQ(w, t.Linhas);
  }
  // An update applies them once: the rows an office already has stay as they are, never doubled.
  c.ExecSQL("update OKA_BASE_TTABCSOCIAL_4_3_5 set BDDESCRICAO = 'Própria do escritório' where BDCODCSOCIALEXP = '01'");
  c.ExecSQL("delete from OKA_BASE_TCSTPISCORENTSAI");
  c.ExecSQL("delete from TSCHEMA_ARQUIVOS where BDARQUIVO in ('2450_tabelas_oficiais_efd_contribuicoes.sql',"
            " '2451_conversao_cst_pis_cofins_entradas.sql')");
  c.Desconecta();
  ASSERT_EQ(Escrita("banco atualizar", s), 0) << s;
  c.Conecta(FBanco.string());
  EXPECT_EQ(teste::LinhasTextoColunas(c, "select count(*), max(BDDESCRICAO) from OKA_BASE_TTABCSOCIAL_4_3_5 where"
                                         " BDCODCSOCIALEXP = '01'"),
            std::vector<std::string>{"1|Própria do escritório"});
  EXPECT_EQ(teste::LinhasTextoColunas(c, "select count(*) from OKA_BASE_TTABCSOCIAL_4_3_5"), std::vector<std::string>{"14"});
  EXPECT_EQ(teste::LinhasTextoColunas(c, "select count(*) from OKA_BASE_TCSTPISCORENTSAI"), std::vector<std::string>{"11"});
}


// The products of the file by "escrita produtos": listed as the file names them, their item type
// and genre changed by the code the file writes and then written in 0200; an unknown product, a
// nature of revenue the database lacks and a malformed type are refused and change nothing.
TEST_F(EfdContribuicoesBancoNovo, TheProductsOfTheFileAreListedAndChangedByCommand) {
  FBanco = FPasta / "produtos.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 1 --nome Empresa1 --cnpj ") + cEmpresa +
                        " --uf SP --municipio 3550308 --regime real",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 1 --criterio 3 --natureza-pj 00 "
                    "--atividade 2",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(Notas(cCasos[0]).string()), s), 0) << s;
  ASSERT_EQ(Escrita("produtos listar --empresa 1", s), 0) << s;
  EXPECT_NE(s.find("\nP1|"), std::string::npos) << s;
  struct TRecusa {
    const char* Args;
    int Saida;
    const char* Mensagem;
  };
  const TRecusa cRecusas[] = {
      {"--codigo XYZ --tipo-item 04", 1, "Produto XYZ não cadastrado na empresa 1"},
      {"--codigo P1 --natureza-receita 101", 1, "Natureza da receita 101 não cadastrada"},
      {"--codigo P1 --tipo-item 4", 2, "Tipo do item inválido"},
      {"--codigo P1", 2, "Nada a alterar"}};
  for (const TRecusa& r : cRecusas) {
    SCOPED_TRACE(r.Args);
    EXPECT_EQ(Escrita(std::string("produtos alterar --empresa 1 ") + r.Args, s), r.Saida) << s;
    EXPECT_NE(s.find(r.Mensagem), std::string::npos) << s;
  }
  ASSERT_EQ(Escrita("produtos listar --empresa 1", s), 0) << s;
  const std::string wAntes = s;
  ASSERT_EQ(Escrita("produtos alterar --empresa 1 --codigo P1 --tipo-item 04 --genero 22", s), 0) << s;
  ASSERT_EQ(Escrita("produtos listar --empresa 1", s), 0) << s;
  EXPECT_NE(s.find("\nP1|04|22|-|"), std::string::npos) << s << "\nantes:\n" << wAntes;
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  const std::string a = Exporta(1, s);
  const auto p = Registros(a, {"|0200|P1|"});
  ASSERT_EQ(p.size(), 1u) << a;
  std::vector<std::string> f;
  std::stringstream l(p[0]);
  for (std::string x; std::getline(l, x, '|');) f.push_back(x);
  ASSERT_GT(f.size(), 10u) << p[0];
  EXPECT_EQ(f[7], "04") << p[0];
  EXPECT_EQ(f[10], "22") << p[0];
  ConfereLivros("produtos alterar");
}

// The product of the lines changed by "escrita troca-global": a product the company's registry lacks
// is refused on one line naming the command that lists the registered ones, and no line changes, so
// that every item the C170 lines of the purchase and the sale name stays declared in 0200.
TEST_F(EfdContribuicoesBancoNovo, AProductPutInPlaceByTheGlobalChangeMustBeInTheRegistry) {
  FBanco = FPasta / "troca.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  ASSERT_NO_FATAL_FAILURE(EmpresaDoCaso(cCasos[0], "1"));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(Notas(cCasos[0]).string()), s), 0) << s;
  auto Consulta = [&](const std::string& prSQL) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    return teste::LinhasComoTexto(c, prSQL);
  };
  const std::string wLinhas =
      "select 'E', p.BDCODPROD from OKA_EMP_TMOVPROENT p where p.BDCODEMP = 1 union all select 'S', p.BDCODPROD from "
      "OKA_EMP_TMOVPROSAI p where p.BDCODEMP = 1 order by 1, 2";
  const auto wProdutos = Consulta("select trim(BDCODPROD) from TCADPRO_VINC where BDCODEMP = 1 order by 1");
  ASSERT_EQ(wProdutos.size(), 1u);
  const std::string wProduto = wProdutos[0];
  const std::vector<std::string> wAntes = Consulta(wLinhas);
  ASSERT_EQ(wAntes, (std::vector<std::string>{"E|" + wProduto, "S|" + wProduto}));
  const std::string wNaoCadastrado = std::to_string(std::stoi(wProduto) + 900);
  for (const char* wTipo : {"entradas", "saidas"}) {
    SCOPED_TRACE(wTipo);
    const std::string wTroca = std::string("troca-global --empresa 1 --tipo ") + wTipo +
                               " --inicio 2024-03-01 --fim 2024-03-31 --produto " + wProduto + ":";
    EXPECT_EQ(Escrita(wTroca + wNaoCadastrado, s), 1) << s;
    EXPECT_NE(s.find("Produto " + wNaoCadastrado + " não cadastrado na empresa 1. Use um produto de \"escrita produtos "
                     "listar --empresa 1\"."),
              std::string::npos)
        << s;
    EXPECT_EQ(Consulta(wLinhas), wAntes);
    ConfereLivros("troca recusada");
  }
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  const std::string a = Exporta(1, s);
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{}) << a;
  EXPECT_EQ(Registros(a, {"|0200|"}).size(), 1u) << a;
  EXPECT_EQ(Registros(a, {"|C170|"}).size(), 2u) << a;
  ConfereLivros("exportar efd-contribuicoes");
}

// The conversion of the supplier's code on an entry, seen and changed by "escrita produtos
// conversao-cst": the office makes its purchases that the supplier sells at CST 01 acquisitions
// without credit (70); the purchase imported afterwards carries 70 in both taxes and gives no credit,
// the one imported before keeps its 50. Run twice, one pair per code; a bad command line or a code
// the table lacks changes nothing.
TEST_F(EfdContribuicoesBancoNovo, TheConversionOfTheSuppliersCodeIsSeenAndChangedByCommand) {
  FBanco = FPasta / "conversao.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 1 --nome Empresa1 --cnpj ") + cEmpresa +
                        " --uf SP --municipio 3550308 --regime real",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 1 --criterio 3 --natureza-pj 00 "
                    "--atividade 2",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(Notas(cCasos[0]).string()), s), 0) << s;
  ASSERT_EQ(Escrita("produtos conversao-cst", s), 0) << s;
  for (const char* l : {"\nPIS|01|50\n", "\nPIS|49|98\n", "\nCofins|05|75\n", "\n22 conversão(ões)."})
    EXPECT_NE(s.find(l), std::string::npos) << l << "\n" << s;
  const std::string wAntes = s;
  struct TRecusa {
    const char* Args;
    int Saida;
    const char* Mensagem;
  };
  const TRecusa cRecusas[] = {
      {"--saida 01", 2, "Informe --saida e --entrada juntas"},
      {"--saida 50 --entrada 70", 2, "CST do fornecedor inválido: \"50\""},
      {"--saida 01 --entrada 49", 2, "CST da entrada inválido: \"49\""},
      {"--saida 1 --entrada 70", 2, "CST do fornecedor inválido: \"1\""},
      {"--saida 01 --entrada 70 --tributo icms", 2, "Tributo inválido: \"icms\""},
      {"--saida 01 --entrada 80", 1, "CST 80 não existe na tabela do PIS; nada foi alterado."}};
  for (const TRecusa& r : cRecusas) {
    SCOPED_TRACE(r.Args);
    EXPECT_EQ(Escrita(std::string("produtos conversao-cst ") + r.Args, s), r.Saida) << s;
    EXPECT_NE(s.find(r.Mensagem), std::string::npos) << s;
    ASSERT_EQ(Escrita("produtos conversao-cst", s), 0) << s;
    EXPECT_EQ(s, wAntes);
  }
  for (int wVez : {1, 2}) {
    ASSERT_EQ(Escrita("produtos conversao-cst --saida 01 --entrada 70", s), 0) << s;
    EXPECT_EQ(s, "Conversão gravada: o CST 01 do fornecedor vira 70 na entrada (PIS e Cofins). Vale para as entradas "
                 "importadas daqui em diante; as já lançadas ficam como estão.\n");
    ASSERT_EQ(Escrita("produtos conversao-cst", s), 0) << s;
    EXPECT_NE(s.find("\nPIS|01|70\nPIS|02|50\n"), std::string::npos) << wVez << "\n" << s;
    EXPECT_NE(s.find("\nCofins|01|70\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\n22 conversão(ões)."), std::string::npos) << s;
  }
  // A second purchase of the month, of 250,00, whose supplier wrote CST 01 as well.
  TNota c;
  c.Numero = 40;
  c.Dest = cEmpresa;
  TLinhaNota k{"5102", 25000};
  k.CSTPisCofins = "01";
  c.Linhas = {k};
  Grava(FPasta / "compra2" / "compra.xml", TextoNota(c));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "compra2").string()), s), 0) << s;
  ConfereLivros("importar nfe");
  {
    TConexaoBanco b;
    b.Conecta(FBanco.string());
    EXPECT_EQ(teste::LinhasTextoColunas(b, "select cast(m.BDVLRITEM as numeric(18,2)), p.BDCSTPIS, c.BDCSTCOF from"
                                           " OKA_EMP_TMOVPROENT m join OKA_BASE_TTABCSTPIS p on (p.BDCODCSTPIS ="
                                           " m.BDCODCSTPIS) join OKA_BASE_TTABCSTCOF c on (c.BDCODCSTCOF ="
                                           " m.BDCODCSTCOF) where m.BDCODEMP = 1 order by 1"),
              (std::vector<std::string>{"250|70|70", "400|50|50"}));
  }
  // Only the purchase converted before gives credit.
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_NE(s.find("PIS a recolher 9,90 (créditos descontados 6,60), Cofins a recolher 45,60 (créditos descontados "
                   "30,40)."),
            std::string::npos)
      << s;
  // One tax alone.
  ASSERT_EQ(Escrita("produtos conversao-cst --saida 01 --entrada 50 --tributo pis", s), 0) << s;
  EXPECT_NE(s.find("(PIS)."), std::string::npos) << s;
  ASSERT_EQ(Escrita("produtos conversao-cst --tributo cofins", s), 0) << s;
  EXPECT_NE(s.find("\nCofins|01|70\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("PIS|"), std::string::npos) << s;
  ASSERT_EQ(Escrita("produtos conversao-cst --tributo pis", s), 0) << s;
  EXPECT_NE(s.find("\nPIS|01|50\n"), std::string::npos) << s;
  ConfereLivros("produtos conversao-cst");
}

// A company only in the cumulative regime says how it keeps its books by "--regime-cumulativo" (the
// IND_REG_CUM of 0110): 9 document by document (C100/C170 of the sale), 2 consolidated accrual
// (the month's revenue in F550 by CST and rates, no documents, 1900 by document kind), 1 cash basis
// (the revenue received: the sale paid on sight in F500, its customer in F525). Each at 0,65 % and 3 % under code 51, the
// purchase without credit and out of the file; twice, the same file. A regime outside 1, 2 and 9,
// one for another incidence or against --criterio is refused and changes nothing.
TEST_F(EfdContribuicoesBancoNovo, TheCumulativeRegimesWayOfBookkeepingIsGivenByCommand) {
  FBanco = FPasta / "cumulativa.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  const TCaso& k = cCasos[1];
  ASSERT_EQ(Escrita(std::string("empresa criar --codigo 2 --nome Empresa2 --cnpj ") + k.CNPJ +
                        " --uf SP --municipio 3550308 --regime presumido",
                    s),
            0)
      << s;
  const std::string wParametros =
      "empresa sped-contribuicoes --codigo 2 --desde 202401 --incidencia 2 --natureza-pj 00 --atividade 2";
  struct TRecusa {
    const char* Args;
    const char* Mensagem;
  };
  const TRecusa cRecusas[] = {
      {"empresa sped-contribuicoes --codigo 2 --desde 202401 --incidencia 2 --regime-cumulativo 3",
       "Regime cumulativo inválido: \"3\""},
      {"empresa sped-contribuicoes --codigo 2 --desde 202401 --incidencia 3 --regime-cumulativo 2",
       "--regime-cumulativo vale só para a incidência exclusivamente cumulativa (--incidencia 2)"},
      {"empresa sped-contribuicoes --codigo 2 --desde 202401 --incidencia 2 --criterio 3 --regime-cumulativo 2",
       "--criterio 3 e --regime-cumulativo 2 se contradizem"},
      {"empresa sped-contribuicoes --codigo 2 --desde 202401 --incidencia 2", "Informe o critério de escrituração"}};
  for (const TRecusa& r : cRecusas) {
    SCOPED_TRACE(r.Args);
    EXPECT_EQ(Escrita(r.Args, s), 2) << s;
    EXPECT_NE(s.find(r.Mensagem), std::string::npos) << s;
  }
  {
    TConexaoBanco b;
    b.Conecta(FBanco.string());
    EXPECT_EQ(teste::LinhasTextoColunas(b, "select count(*) from OKA_INT_TSPED_PIS_COFINS"), std::vector<std::string>{"0"});
  }
  // The month's sale, paid on sight, and the purchase.
  const fs::path p = Notas(k);
  {
    TNota v;
    v.Numero = 12;
    v.Emit = k.CNPJ;
    v.Dest = cFornecedor;
    v.AVista = true;
    TLinhaNota l{"5102", 100000};
    l.CSTPisCofins = "01";
    l.AliqPIS = k.AliqPIS;
    l.AliqCOFINS = k.AliqCOFINS;
    v.Linhas = {l};
    Grava(p / "venda.xml", TextoNota(v));
  }
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell(p.string()), s), 0) << s;
  ConfereLivros("importar nfe");
  struct TRegime {
    const char* Codigo;
    std::vector<std::string> Registros;
  };
  const std::string cM[] = {"|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|6,50|0,00|0,00|6,50|6,50|",
                            "|M210|51|1000,00|1000,00|0,00|0,00|1000,00|0,6500|0,000||6,50|0,00|0,00|0,00|0,00|6,50|",
                            "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|30,00|0,00|0,00|30,00|30,00|",
                            "|M610|51|1000,00|1000,00|0,00|0,00|1000,00|3,0000|0,000||30,00|0,00|0,00|0,00|0,00|30,00|"};
  const std::vector<TRegime> cRegimes{
      {"9", {"|0110|2||1|9|", "|C100|", "|C170|"}},
      {"2", {"|0110|2||1|2|", "|F550|1000,00|01|0,00|1000,00|0,6500|6,50|01|0,00|1000,00|3,0000|30,00|55|5102|||"}},
      {"1",
       {"|0110|2||1|1|", "|F500|1000,00|01|0,00|1000,00|0,6500|6,50|01|0,00|1000,00|3,0000|30,00|55|5102|||",
        std::string("|F525|1000,00|01|") + cFornecedor + "|||1000,00|01|01|||"}}};
  for (const TRegime& r : cRegimes) {
    SCOPED_TRACE(std::string("regime ") + r.Codigo);
    ASSERT_EQ(Escrita(wParametros + " --regime-cumulativo " + r.Codigo, s), 0) << s;
    std::string wPrimeiro;
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("apurar pis-cofins --empresa 2 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
      const std::string a = Exporta(2, s);
      const auto z = Registros(a, {"|0110|", "|C100|", "|C170|", "|F500|", "|F525|", "|F550|"});
      ASSERT_EQ(z.size(), r.Registros.size()) << Junta(z);
      for (size_t i = 0; i < z.size(); ++i) EXPECT_EQ(z[i].rfind(r.Registros[i], 0), 0u) << z[i];
      EXPECT_EQ(Registros(a, {"|M200|", "|M210|", "|M600|", "|M610|"}), std::vector<std::string>(cM, cM + 4)) << a;
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(a), std::vector<std::string>{});
      if (wVez == 1) wPrimeiro = a;
      else EXPECT_EQ(a, wPrimeiro);
    }
    ConfereLivros(std::string("regime ") + r.Codigo);
  }
}

// The revenue composition (0900, "--composicao-receita") of a month of NF-e sales: the products of
// the exits of a revenue code (01 to 09) are gross revenue of block C, what the notes charge beyond
// their products (freight, IPI) the part that is not, both within the block's total; a sale of code
// 49, the purchases and another company's sales count nothing. Exported twice, per company.
TEST_F(EfdContribuicoesBancoNovo, TheRevenueCompositionSumsTheMonthsSalesOfTheCompany) {
  FBanco = FPasta / "composicao.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  for (const TCaso& k : cCasos) {
    const std::string e = std::to_string(k.Empresa);
    ASSERT_NO_FATAL_FAILURE(EmpresaDoCaso(k, k.Incidencia));
    // Each company's sale of 1.000,00 and its purchase of 400,00.
    ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(Notas(k).string()), s), 0) << s;
  }
  // Three more sales of company 1: 2.000,00 with 150,00 of freight and 300,00 of IPI, 250,00 (code 01)
  // and 300,00 of code 49 (no revenue).
  const fs::path p = FPasta / "vendas";
  const struct {
    int Numero;
    TLinhaNota Linha;
    const char* CST;
    long long AliqPIS, AliqCOFINS;
  } cVendas[] = {{31, {"5101", 200000, 15000, 0, 0, 0, 30000}, "01", 16500, 76000},
                 {32, {"5102", 25000}, "01", 16500, 76000},
                 {33, {"5949", 30000}, "49", 0, 0}};
  for (const auto& v : cVendas) {
    TNota n;
    n.Numero = v.Numero;
    n.Emit = cEmpresa;
    n.Dest = cFornecedor;
    TLinhaNota l = v.Linha;
    l.CSTPisCofins = v.CST;
    l.AliqPIS = v.AliqPIS;
    l.AliqCOFINS = v.AliqCOFINS;
    n.Linhas = {l};
    Grava(p / ("venda" + std::to_string(v.Numero) + ".xml"), TextoNota(n));
  }
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(p.string()), s), 0) << s;
  ConfereLivros("importar nfe");
  // Block C: gross 1.000,00 + 2.000,00 + 250,00; not gross 150,00 + 300,00; its total both.
  const std::string c0900[] = {"|0900|0,00|0,00|3700,00|450,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|3700,00|450,00|",
                               "|0900|0,00|0,00|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1000,00|0,00|"};
  for (int wVez : {1, 2})
    for (const TCaso& k : cCasos) {
      SCOPED_TRACE(std::string(k.Nome) + ", vez " + std::to_string(wVez));
      const std::string e = std::to_string(k.Empresa);
      ASSERT_EQ(Escrita("apurar pis-cofins --empresa " + e + " --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
      const std::string a = Exporta(k.Empresa, s, 0, " --composicao-receita");
      EXPECT_EQ(Registros(a, {"|0900|"}), std::vector<std::string>{c0900[k.Empresa - 1]}) << s;
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(a), std::vector<std::string>{});
      // Without the option, no 0900.
      EXPECT_EQ(Registros(Exporta(k.Empresa, s), {"|0900|"}), std::vector<std::string>{}) << s;
      ConfereLivros("exportar efd-contribuicoes");
    }
}

// A note of the same number, by the same issuer, in another company or in another month of the
// company: the March file of company 1 keeps its participants, products, block C and block M as
// they were without them (its C100 totals are those of its own notes' lines alone, whatever the
// other documents' keys); only February's credit comes in block 1.
TEST_F(EfdContribuicoesBancoNovo, NotesOfTheSameNumberInAnotherCompanyOrMonthLeaveTheMonthsBlocksAsTheyWere) {
  FBanco = FPasta / "vizinhos.fdb";
  std::string s;
  ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  for (const TCaso& k : cCasos) ASSERT_NO_FATAL_FAILURE(EmpresaDoCaso(k, "1"));
  // The sale 31 and the purchase 41 of a company on a day: the sale of two lines of two products,
  // the purchase for resale with freight, IPI and a discount; prVezes scales the amounts, so a
  // neighbour mixed into the totals would show. Without prVenda, the purchase alone, from prFornecedor.
  const auto NotasDe = [&](const std::string& prPasta, const char* prCNPJ, const char* prDia, long long prVezes,
                           bool prVenda = true, const char* prFornecedor = cFornecedor) {
    const fs::path p = FPasta / prPasta;
    TNota v;
    v.Numero = 31;
    v.Emit = prCNPJ;
    v.Dest = cFornecedor;
    v.Data = prDia;
    TLinhaNota a{"5102", 123456 * prVezes};
    a.CSTPisCofins = "01";
    TLinhaNota b{"5102", 45000 * prVezes};
    b.CSTPisCofins = "01";
    b.NCM = "22030000";
    v.Linhas = {a, b};
    if (prVenda) Grava(p / "venda.xml", TextoNota(v));
    TNota c;
    c.Numero = 41;
    c.Emit = prFornecedor;
    c.Dest = prCNPJ;
    c.Data = prDia;
    TLinhaNota l{"5102", 250000 * prVezes, 12000 * prVezes, 0, 0, 5000 * prVezes, 25000 * prVezes};
    l.CSTPisCofins = "01";
    TLinhaNota m{"5102", 80000 * prVezes};
    m.CSTPisCofins = "01";
    m.NCM = "22030000";
    c.Linhas = {l, m};
    Grava(p / "compra.xml", TextoNota(c));
    return p.string();
  };
  const auto Apura = [&](int prEmp, const char* prInicio, const char* prFim) {
    ASSERT_EQ(Escrita("apurar pis-cofins --empresa " + std::to_string(prEmp) + " --inicio " + prInicio + " --fim " +
                          prFim,
                      s),
              0)
        << s;
  };
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(NotasDe("marco1", cEmpresa, "2024-03-05", 1)), s), 0)
      << s;
  ConfereLivros("importar nfe");
  Apura(1, "2024-03-01", "2024-03-31");
  const std::string wSozinha = Exporta(1, s);
  const auto c = Registros(wSozinha, {"|C100|"});
  ASSERT_EQ(c.size(), 2u) << Junta(c);
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wSozinha), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wSozinha), std::vector<std::string>{});

  // The same numbers in company 2 in March, and a purchase 41 of company 1 in February (from another
  // supplier: the note's access key is the issuer's and the number's), at other amounts.
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell(NotasDe("marco2", cOutra, "2024-03-05", 3)), s), 0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " +
                        teste::EmAspasShell(NotasDe("fevereiro1", cEmpresa, "2024-02-14", 7, false, cOutra)),
                    s),
            0)
      << s;
  ConfereLivros("importar nfe");
  {
    TConexaoBanco b;
    b.Conecta(FBanco.string());
    EXPECT_EQ(teste::LinhasTextoColunas(b, "select m.BDCODEMP, count(*) from OKA_EMP_TMOVENT m"
                                           " where m.BDNUMDOCINI = 41 group by m.BDCODEMP order by 1"),
              (std::vector<std::string>{"1|2", "2|1"}));
  }
  Apura(2, "2024-03-01", "2024-03-31");
  Apura(1, "2024-02-01", "2024-02-29");
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    Apura(1, "2024-03-01", "2024-03-31");
    const std::string a = Exporta(1, s);
    const std::vector<std::string> cRegistros{"|0", "|C", "|M"};
    EXPECT_EQ(Registros(a, cRegistros), Registros(wSozinha, cRegistros)) << s;
    // February's own credit is carried in block 1, apart from March's.
    EXPECT_EQ(Registros(a, {"|1100|022024|"}).size(), 1u) << s;
    ConfereLivros("exportar efd-contribuicoes");
  }
  // The neighbour's own file has its own totals, not company 1's.
  const std::string wOutra = Exporta(2, s);
  const auto o = Registros(wOutra, {"|C100|"});
  ASSERT_EQ(o.size(), 2u) << Junta(o);
  for (size_t i = 0; i < o.size(); ++i) EXPECT_NE(o[i], c[i]);
}

}  // namespace EfdContribuicoesBancoNovoComandoTest_
}  // namespace escrita
