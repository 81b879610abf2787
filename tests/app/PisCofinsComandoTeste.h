#pragma once
// The roads a user takes in the command tests of the PIS/COFINS assessment: service notes of the
// Abrasf layout (2.04) as the city's portal gives them, the official code tables, the company's
// withholding parameters and the office's CST correlation as their screens save them, the commands
// run as processes and the file of a month read back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "import/writers/uOKA_BASE_TCSTCORENTSAIDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste::piscofins {

// The federal body that takes the services and withholds (nature 01, revenue code 6190).
inline constexpr const char* cOrgao = "00394460000141";

// The establishments of each company: the head office, its branch (both in Salvador, whose city
// reads the Abrasf layout) and their codes.
struct TGrupo {
  int Matriz, Filial;
  const char* CNPJMatriz;
  const char* CNPJFilial;
};
inline constexpr TGrupo cGrupos[] = {{1, 3, nfe::cEmpresa, "11222333000262"}, {2, 4, nfe::cOutra, "11444777000242"}};

// The provider of the services the companies take.
inline constexpr const char* cPrestador = "33444555000181";

// A sale of prEmit issued in Salvador to the supplier of São Paulo.
inline nfe::TNota VendaDeSalvador(const char* prEmit, int prNumero) {
  nfe::TNota n;
  n.Numero = prNumero;
  n.Emit = prEmit;
  n.Dest = nfe::cFornecedor;
  n.CMunEmit = "2927408";
  n.XMunEmit = "Salvador";
  n.UFEmit = "BA";
  return n;
}

// A service note of the Abrasf layout (2.04): the provider, the taker (by default the federal body
// in Brasília), the service value, the ISS of the provider (not withheld) and the federal taxes the
// taker withheld (in cents).
struct TNotaServico {
  int Numero = 1;
  const char* Prestador = nfe::cEmpresa;
  const char* Data = "2024-03-08";
  long long Servicos = 0, PIS = 0, COFINS = 0, CSLL = 0, IR = 0;
  const char* Tomador = cOrgao;
  const char* NomeTomador = "Ministério da Fazenda";
  const char* MunTomador = "5300108";
  const char* UFTomador = "DF";
  // Given back by the portal cancelled by the provider on this day (AAAA-MM-DD); empty: in force.
  const char* Cancelada = "";
};

inline std::string TextoNotaServico(const TNotaServico& n) {
  using nfe::Dinheiro;
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<ConsultarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse>"
                     "<Nfse versao=\"2.04\"><InfNfse Id=\"nfse") +
         std::to_string(n.Numero) + "\"><Numero>" + std::to_string(n.Numero) +
         "</Numero><CodigoVerificacao>RT" + std::to_string(n.Numero) + "</CodigoVerificacao><DataEmissao>" + n.Data +
         "T09:30:00</DataEmissao><Competencia>" + n.Data + "</Competencia><Servico><Valores><ValorServicos>" +
         Dinheiro(n.Servicos) + "</ValorServicos><ValorDeducoes>0.00</ValorDeducoes><ValorPis>" + Dinheiro(n.PIS) +
         "</ValorPis><ValorCofins>" + Dinheiro(n.COFINS) + "</ValorCofins><ValorInss>0.00</ValorInss><ValorIr>" +
         Dinheiro(n.IR) + "</ValorIr><ValorCsll>" + Dinheiro(n.CSLL) +
         "</ValorCsll><IssRetido>2</IssRetido><ValorIss>" + Dinheiro(n.Servicos / 20) + "</ValorIss><BaseCalculo>" +
         Dinheiro(n.Servicos) +
         "</BaseCalculo><Aliquota>5.00</Aliquota></Valores><ItemListaServico>1701</ItemListaServico>"
         "<CodigoTributacaoMunicipio>170100</CodigoTributacaoMunicipio><Discriminacao>Assessoria técnica ao órgão"
         "</Discriminacao><CodigoMunicipio>2927408</CodigoMunicipio></Servico><PrestadorServico>"
         "<IdentificacaoPrestador><Cnpj>" +
         n.Prestador +
         "</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>Prestadora"
         "</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" +
         n.Tomador + "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>" + n.NomeTomador +
         "</RazaoSocial><Endereco><Endereco>Esplanada dos Ministérios</Endereco><Numero>6</Numero><Bairro>Zona "
         "Cívico-Administrativa</Bairro><CodigoMunicipio>" +
         n.MunTomador + "</CodigoMunicipio><Uf>" + n.UFTomador +
         "</Uf><Cep>70048900</Cep></Endereco></TomadorServico>"
         "<OrgaoGerador><CodigoMunicipio>2927408</CodigoMunicipio><Uf>BA</Uf></OrgaoGerador></InfNfse></Nfse>" +
         (*n.Cancelada ? "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento Id=\"canc" +
                             std::to_string(n.Numero) + "\"><IdentificacaoNfse><Numero>" + std::to_string(n.Numero) +
                             "</Numero><CpfCnpj><Cnpj>" + n.Prestador +
                             "</Cnpj></CpfCnpj><CodigoMunicipio>2927408</CodigoMunicipio></IdentificacaoNfse>"
                             "<CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>" +
                             n.Cancelada + "T11:00:00</DataHora></Confirmacao></NfseCancelamento>"
                       : std::string()) +
         "</CompNfse></ListaNfse></ConsultarNfseResposta>";
}

// The lines of a file that start with one of prRegistros ("|F600|", ...), in their order.
inline std::vector<std::string> Registros(const std::string& prArquivo, const std::vector<std::string>& prRegistros) {
  std::vector<std::string> w;
  std::istringstream e(prArquivo);
  for (std::string l; std::getline(e, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    for (const auto& r : prRegistros)
      if (l.rfind(r, 0) == 0) w.push_back(l);
  }
  return w;
}

inline std::string Junta(const std::vector<std::string>& l) {
  std::string w;
  for (const auto& x : l) w += x + "\n";
  return w;
}

// A database copy and a folder of the test's own; the commands run as processes on it.
class TPisCofinsComando : public teste::TComandoTeste {
protected:
  TComponent FDono{nullptr};

  void ConfereLivros() {
    EXPECT_TRUE(LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(VinculosTemDono(FBanco.Conexao()));
    const auto o = OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL);
  }
  // The official code tables the assessment and the file name (a real database holds them whole):
  // the contribution code 01, the withholding nature 01 and the revenue code 6190 of withholdings
  // by federal bodies.
  void TabelasOficiais() {
    for (const char* s : {"update or insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (1, '01')"
                          " matching (BDCODCSOCIAL)",
                          "update or insert into OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDDESCRICAO, BDREGEXP) values (1,"
                          " 'Retenção por órgãos, autarquias e fundações federais', '01') matching (BDCODIND_NAT_RET)",
                          "update or insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (6190,"
                          " 'Retenção por órgãos públicos federais', '6190') matching (BDCODREC)"})
      FBanco.Conexao().ExecSQL(s);
  }
  // The company's withholding parameters as their screen saves them: PIS, COFINS and CSLL under
  // code 6190, nature 01 (federal bodies).
  void ParametrosRetencao(int prEmp) {
    auto* m = TOKA_INT_TRETENCAOMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from OKA_INT_TRETENCAO where BDCODEMP = " + std::to_string(prEmp));
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(prEmp);
    m->FN("BDCODIGO").SetAsInteger(prEmp);
    m->FN("BDREFERENCIA").SetAsInteger(202401);
    for (const char* c : {"BDCODRECPIS", "BDCODRECCOFINS", "BDCODRECCSLL"}) m->FN(c).SetAsInteger(6190);
    m->FN("BDCODIND_NAT_RET").SetAsInteger(1);
    m->Post();
    m->CommitRetanning();
  }
  // The correlation of the supplier's CST to the company's entry CST, as its screen saves it: each
  // pair an entry CST and the exit CST it stands for (a taxed sale, 01, is a purchase with credit,
  // 50), for PIS and for COFINS.
  void CorrelacaoCST(std::initializer_list<std::pair<int, int>> prPares) {
    auto wGrava = [&](TDAOFactory* C, const std::string& i) {
      C->CommandText("select * from OKA_BASE_TCST" + i + "CORENTSAI");
      for (auto [e, s] : prPares) {
        C->Append();
        C->FN("BDCODCST" + i + "ENT").SetAsInteger(e);
        C->FN("BDCODCST" + i + "SAI").SetAsInteger(s);
        C->Post();
      }
      C->CommitRetanning();
    };
    wGrava(TOKA_BASE_TCSTPISCORENTSAIMGR::CreateMgr(&FDono, true), "PIS");
    wGrava(TOKA_BASE_TCSTCOFCORENTSAIMGR::CreateMgr(&FDono, true), "COF");
  }
  // The codes of the assessment the stored rows name, beside the withholding tables: the credit
  // nature 01 and type 101, the natures of revenue without contribution of the zero-rated sale and
  // of the export.
  void TabelasDoBlocoM() {
    TabelasOficiais();
    for (const char* s : {"insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (101, '101')",
                          "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (1, '01')",
                          "insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 101, '06')",
                          "insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (2, 201, '08')"})
      FBanco.Conexao().ExecSQL(s);
    // The office's registry of services: CST 01 and 50 under their official codes, the natures of
    // the credit base under keys of its own (services used as inputs, 03) and service 7, whose
    // product each establishment takes at CST 50 and provides at CST 01, both at 1.65 / 7.60.
    for (int k : {1, 50}) {
      const std::string v = std::to_string(k), t = (k < 10 ? "0" : "") + v;
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (" + v + ", '" +
                               t + "') matching (BDCODCSTPIS)");
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (" + v + ", '" +
                               t + "') matching (BDCODCSTCOF)");
    }
    for (const char* s :
         {"insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (3, '03')",
          "insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) values (13, 'Aquisição de"
          " serviços utilizados como insumo', 3)",
          "update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')"
          " matching (BDCODUNIMED)",
          "insert into TSERVICO (BDCODSER, BDSERVICO) values (7, 'Assessoria técnica')",
          "insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) values (10, 'Assessoria técnica',"
          " 'ASSESSORIA', 7)"})
      FBanco.Conexao().ExecSQL(s);
  }
  // Activity 17.01 of the city of company prEmp is service 7, whose product prEmp takes and provides.
  void ServicoDoCadastro(int prEmp) {
    const std::string e = std::to_string(prEmp);
    FBanco.Conexao().ExecSQL(
        "insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, BDCONTABILIZAYK,"
        " BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) select 500 + BDCODEMP, '17.01', 7, BDCODCID, 202001,"
        " 'TRUE', 'TRUE', 'FALSE', 'FALSE' from TEMPRESAS t where BDCODEMP = " + e +
        " and not exists (select 1 from TATVMUNICIPAL a where a.BDCODCID = t.BDCODCID and a.BDCODMUNATVM = '17.01')");
    FBanco.Conexao().ExecSQL(
        "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODUNIMED, BDCODCSTPISENT,"
        " BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT, BDCODCSTPISSAI, BDCODCSTCOFSAI, BDALIQPIS, BDALIQCOF) values (" +
        e + ", '10', 'Assessoria', 'Assessoria técnica', 'ASSES', 91, 50, 50, 1.65, 7.60, 1, 1, 1.65, 7.60)");
  }
  // The group's establishments and parameters by the commands; the branch is tied to its head
  // office in the register (the command line creates head offices only).
  void Estabelecimentos(const TGrupo& g) {
    std::string s;
    const std::string m = std::to_string(g.Matriz), f = std::to_string(g.Filial);
    ASSERT_EQ(Escrita("empresa criar --codigo " + m + " --nome Matriz" + m + " --cnpj " + g.CNPJMatriz +
                          " --uf BA --municipio 2927408",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa criar --codigo " + f + " --nome Filial" + f + " --cnpj " + g.CNPJFilial +
                          " --uf BA --municipio 2927408",
                      s),
              0)
        << s;
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODMATRIZ = " + m + " where BDCODEMP = " + f);
    for (const std::string& e : {m, f}) {
      ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + e + " --desde 202401 --incidencia 1 --criterio 3", s),
                0)
          << s;
      ASSERT_EQ(Escrita("empresa nfse --codigo " + e + " --participante 52998224725 --nome-participante 'Tomador "
                        "padrão' --especie NFSE --serie A --leiaute 10 --desde 202001",
                        s),
                0)
          << s;
      ParametrosRetencao(std::stoi(e));
      ServicoDoCadastro(std::stoi(e));
    }
  }
  // How many rows of each table of the stored assessment the group has.
  std::vector<std::string> LinhasApuradas(int prMatriz) {
    const std::string m = std::to_string(prMatriz);
    std::vector<std::string> w;
    for (const char* t : {"OKA_EMP_TBLOCOMGER", "OKA_EMP_TBLOCOM210_M610", "OKA_EMP_TBLOCOM105_M505",
                          "OKA_EMP_TBLOCOMF600", "OKA_EMP_TBLOCOM1300_1700"})
      w.push_back(std::string(t) + ": " +
                  Linhas(std::string("select count(*) from ") + t + " where BDCODMATRIZ = " + m).front());
    return w;
  }
  // The file of the month (AAAA-MM-DD bounds) of company prEmp; its output in prSaida; prMais ends
  // the command line.
  std::string Exporta(int prEmp, const std::string& prIni, const std::string& prFim, std::string& prSaida,
                      const std::string& prMais = "") {
    const std::filesystem::path wDestino = FPasta / ("efd" + std::to_string(prEmp) + prIni);
    std::filesystem::create_directories(wDestino);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + std::to_string(prEmp) + " --inicio " + prIni +
                          " --fim " + prFim + " --pasta " + EmAspasShell(wDestino.string()) + prMais,
                      prSaida),
              0)
        << prSaida;
    std::ifstream f(wDestino / ("SPED_CONTRIBUICOES_00000" + std::to_string(prEmp) + "_" + prIni.substr(5, 2) +
                                prIni.substr(0, 4) + ".txt"),
                    std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
  }
  void Importa(int prEmp, const std::string& prComando, const std::filesystem::path& prPasta) {
    std::string s;
    EXPECT_EQ(Escrita("importar " + prComando + " --empresa " + std::to_string(prEmp) + " " +
                          EmAspasShell(prPasta.string()),
                      s),
              0)
        << s;
    ConfereLivros();
  }
  void Apura(int prEmp, const std::string& prIni, const std::string& prFim) {
    std::string s;
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa " + std::to_string(prEmp) + " --inicio " + prIni + " --fim " + prFim, s),
              0)
        << s;
    ConfereLivros();
  }
};

}  // namespace escrita::teste::piscofins
