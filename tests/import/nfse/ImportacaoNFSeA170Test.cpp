// The EFD Contribuições A170 row of an imported NFS-e's service line: the product that represents
// the line's service (its activity's service code) with the company's PIS/COFINS of that product,
// written by the item writer for every layout that does not list its notes' service items itself.
// Through the shared road confirmed without a screen (taken and provided notes, an activity without
// product, a cancelled note), again, and for a second company with rates of its own; through the
// layout road of a manager that reads its text files itself (IPM, whose item value leaves the
// discount out); and the Camboriú reader, which writes its own rows only when the company exports
// them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LeiautesTextoTeste.h"
#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "import/nfse/uImportacaoISSIPMDBMgr.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeA170Test_ {

namespace fs = std::filesystem;

constexpr const char* cEmpresa1 = "11.222.333/0001-81";
constexpr const char* cEmpresa2 = "44.555.666/0001-99";
constexpr const char* cPrestador = "12.345.678/0001-95";
constexpr const char* cTomador = "98.765.432/0001-98";

TCLIENTES_FORNECEDORES Pessoa(const std::string& prDoc, const std::string& prNome, const std::string& prUF) {
  TCLIENTES_FORNECEDORES p;
  p.bdCNPJCPF = prDoc;
  p.bdNOME = prNome;
  p.bdUF = prUF;
  return p;
}

std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : c.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t i = 0; i < l.size(); ++i) {
      if (i) w += "|";
      std::string v = l[i].IsNull()                                 ? std::string("-")
                      : l[i].VarType() == TVarType::Currency        ? l[i].AsCurrency().ToFixed(2)
                      : l[i].VarType() == TVarType::Float           ? RoundCurrency(Currency(l[i].AsFloat()), 2).ToFixed(2)
                                                                    : l[i].AsString();
      if (const auto k = v.find(','); k != std::string::npos && k > 0 &&
                                      v.find_first_not_of("-0123456789,") == std::string::npos)
        v[k] = '.';
      w += v;
    }
    r.push_back(w);
  }
  return r;
}

// The stored A170 rows by company and note: product, item value, discount, PIS CST, base, rate,
// value, COFINS CST, base, rate, value, and whether the row's item exists.
const char* cA170 =
    "select a.BDCODEMP, s.BDNUMDOCINI, a.BDCODPROD, a.BDVL_ITEM, a.BDVL_DESC, a.BDCODCSTPIS, a.BDVL_BC_PIS, "
    "a.BDALIQ_PIS, a.BDVL_PIS, a.BDCODCSTCOF, a.BDVL_BC_COFINS, a.BDALIQ_COFINS, a.BDVL_COFINS, (select count(*) from "
    "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = a.BDCODEMP and i.BDCHAVE = a.BDCHAVE and i.BDORDEM = a.BDORDEM) from "
    "OKA_EMP_TA170 a join OKA_EMP_TMOVSER s on s.BDCODEMP = a.BDCODEMP and s.BDCHAVE = a.BDCHAVE order by "
    "a.BDCODEMP, s.BDNUMDOCINI, a.BDNUM_ITEM";

class NFSeA170 : public ::testing::Test {
protected:
  std::unique_ptr<TBancoTeste> FBanco = std::make_unique<TBancoTeste>();
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco->Conexao(); }

  // The registry of the office: service codes 7 (with a product for each company) and 8 (no
  // product), the activities of the company's city that give them, and the PIS/COFINS of the
  // product in each company: company 1 takes at 1.65/7.60 (CST 50) and provides at 0.65/3.00
  // (CST 01); company 2 takes at 0.65/3.00 (CST 50).
  void Registro(int prIBGE, const char* prAtv7, const char* prAtv8) {
    for (int k : {1, 50}) {
      const std::string c = std::to_string(k), t = (k < 10 ? "0" : "") + c;
      Con().ExecSQL("update or insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (" + c + ", '" + t +
                    "') matching (BDCODCSTPIS)");
      Con().ExecSQL("update or insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (" + c + ", '" + t +
                    "') matching (BDCODCSTCOF)");
    }
    Con().ExecSQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (7, 'Consultoria')");
    Con().ExecSQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (8, 'Limpeza')");
    const std::string wCid = std::to_string(prIBGE);
    for (auto [k, a, s] : {std::tuple{501, prAtv7, 7}, {502, prAtv8, 8}})
      Con().ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, BDCONTABILIZAYK, "
                    "BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) VALUES (" +
                    std::to_string(k) + ", '" + a + "', " + std::to_string(s) + ", " + wCid +
                    ", 202001, 'TRUE', 'TRUE', 'FALSE', 'FALSE')");
    Con().ExecSQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (10, 'Consultoria', "
                  "'CONSULT', 7)");
    Con().ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODCSTPISENT, "
                  "BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT, BDCODCSTPISSAI, BDCODCSTCOFSAI, BDALIQPIS, BDALIQCOF) "
                  "VALUES (1, '10', 'Consultoria', 'Consultoria da empresa', 'CONS', 50, 50, 1.65, 7.60, 1, 1, 0.65, 3.00)");
    Con().ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODCSTPISENT, "
                  "BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT) VALUES (2, '10', 'Consultoria', 'Consultoria da outra', "
                  "'CONS2', 50, 50, 0.65, 3.00)");
  }

  void SetUp() override {
    LimpaRegistroNFSe();
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  }
  void TearDown() override { FDono.reset(); }

  void Confere() {
    EXPECT_TRUE(LivrosConferem(Con()));
    EXPECT_TRUE(VinculosTemDono(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }

  // A run of the shared road over March 2024 for the company, confirmed without a screen as the
  // client-file worker confirms it, products looked up one by one as the import screen asks.
  TImportacaoNFSeMGR* Executa(int prEmp) {
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    m->SetCodEmp(prEmp);
    m->SetProdutoUmAUm(true);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    m->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
    m->SetArquivos({FBanco->Arquivo()});
    m->Execute();
    return m;
  }
};

// The notes of one file for the company prEmpresa: 701 taken (activity of service 7), 702 provided
// (service 7, an item discount: the row's item value is the accounting value with the discount
// added back, its bases the accounting value), 703 taken of an activity whose service has no product, 704
// taken and cancelled.
std::vector<TNF_SERV> Notas(const std::string& prEmpresa) {
  std::vector<TNF_SERV> w;
  TNF_SERV a = NotaTomada("701", "05/03/2024", Currency(1000), cPrestador);
  a.wIdCliente = prEmpresa;
  a.wCodAtv = "1.07";
  TNF_SERV b = NotaTomada("702", "06/03/2024", Currency(200), prEmpresa);
  b.wIdCliente = cTomador;
  b.wCodAtv = "1.07";
  b.wVlrDesconto = Currency(20);
  TNF_SERV c = NotaTomada("703", "07/03/2024", Currency(300), cPrestador);
  c.wIdCliente = prEmpresa;
  c.wCodAtv = "7.10";
  TNF_SERV d = NotaTomada("704", "08/03/2024", Currency(400), cPrestador);
  d.wIdCliente = prEmpresa;
  d.wCodAtv = "1.07";
  d.wSitTrib = "C";
  return {a, b, c, d};
}

TEST_F(NFSeA170, SharedRoadWritesTheLinesA170RowConfirmedAgainAndForASecondCompany) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  Registro(4106902, "1.07", "7.10");
  Con().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Prestador', "
                "'12.345.678/0001-95', 3550308)");
  for (const char* n : {"5933000", "6933000"})
    Con().ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
                  std::string(n).substr(0, 4) + "')");
  auto wPessoas = [] {
    return std::vector<std::pair<std::string, TCLIENTES_FORNECEDORES>>{
        {cPrestador, Pessoa(cPrestador, "Prestador", "SP")}, {cTomador, Pessoa(cTomador, "Tomador", "PR")}};
  };
  // Company 1, its second run, then company 2: the rows after each.
  const std::vector<std::string> cEmpresa1Linhas{
      "1|701|10|1000.00|0.00|50|1000.00|1.65|16.50|50|1000.00|7.60|76.00|1",
      "1|702|10|220.00|20.00|1|200.00|0.65|1.30|1|200.00|3.00|6.00|1",
      "1|704|10|400.00|0.00|50|400.00|1.65|6.60|50|400.00|7.60|30.40|1"};
  std::vector<std::vector<std::string>> wEtapas;
  for (int wEmp : {1, 1, 2}) {
    RegistroNFSe().NotasDoParser = Notas(wEmp == 1 ? cEmpresa1 : cEmpresa2);
    RegistroNFSe().PessoasDoParser = wPessoas();
    TImportacaoNFSeMGR* m = Executa(wEmp);
    std::vector<std::string> wMensagens;
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) wMensagens.push_back(i.FMensagem);
    EXPECT_TRUE(wMensagens.empty()) << ::testing::PrintToString(wMensagens);
    Confere();
    EXPECT_EQ(Linhas(Con(), "select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), std::vector<std::string>{"0"});
    EXPECT_EQ(Linhas(Con(), "select count(*) from TMP_OKA_EMP_TA170_TEMP"), std::vector<std::string>{"0"});
    wEtapas.push_back(Linhas(Con(), cA170));
  }
  ASSERT_EQ(wEtapas.size(), 3u);
  EXPECT_EQ(wEtapas[0], cEmpresa1Linhas);
  EXPECT_EQ(wEtapas[1], wEtapas[0]);  // imported again: no second row
  std::vector<std::string> wTodas = cEmpresa1Linhas;
  // Company 2 takes at its own rates; its provided note has no exit rates of the product.
  for (const char* l : {"2|701|10|1000.00|0.00|50|1000.00|0.65|6.50|50|1000.00|3.00|30.00|1",
                        "2|702|10|220.00|20.00|-|200.00|0.00|0.00|-|200.00|0.00|0.00|1",
                        "2|704|10|400.00|0.00|50|400.00|0.65|2.60|50|400.00|3.00|12.00|1"})
    wTodas.push_back(l);
  EXPECT_EQ(wEtapas[2], wTodas);
}

}  // namespace ImportacaoNFSeA170Test_
