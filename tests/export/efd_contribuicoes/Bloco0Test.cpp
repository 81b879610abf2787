// Block 0 of the EFD Contribuições file: the layout version and the fields of 0000 and 0110 by
// period, the accountant, the dispensed periods, the revenue composition, the cost centres' order,
// and the establishment registry (head office first, one participant, one product per code in
// any case, empty repeated-digit documents, 0205 only for a changed description).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace Bloco0Test_ {

// The driver as the writers see it: the owner that holds the run's inconsistency list.
class TDonoTeste : public TComponent, public TDonoBlocos {
public:
  TDonoTeste() : TComponent(nullptr), Lista(new TInconsistencias_KVT(this)) {}
  TInconsistencias_KVT* GetInconsistencias() override { return Lista; }
  TInconsistencias_KVT* Lista;
};

struct TCenario {
  teste::TBancoTeste Banco;
  TDonoTeste Dono;
  TSQLMGR* Selecao = nullptr;
  std::unique_ptr<TBloco> Bloco;

  TCenario() {
    auto& c = Banco.Conexao();
    c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9002, 'Rio Branco', 1, 1200401)");
    c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODCONTYK) values"
              " (5, 'Ação & Cia - Ltda', '11.222.333/0001-81', 9002, 1)");
    c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODMATRIZ) values"
              " (2, 'Filial', '11.222.333/0002-62', 9002, 5)");
    c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAOREF, BDCODCENTROS) values"
              " (5, 201001, 1, 1)");
    c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDMETODOAPRO,"
              " BDTPCONTAPU, BDINFCOMP) values (5, 1, 201001, 1, 0, 0, 7)");
    c.ExecSQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT, BDCRCCONT) values"
              " (1, 'Contador | Um', '000.000.000-00', 'SP-123/O')");
  }
  void Abre(TDateTime prIni, int prEmpresa = 5) {
    Selecao = TSQLMGR::CreateMgr(&Dono);
    Selecao->CommandText("select BDCODEMP, 'FALSE' BDISSCP, BDCODEMP BDCODEMPSCP from TEMPRESAS where BDCODEMP = " +
                         std::to_string(prEmpresa));
    Bloco = std::make_unique<TBloco>(&Dono, std::vector<int>{5, 2}, prIni, DateOf(EndOfTheMonth(prIni)), Selecao);
    TDaoAgregado* a = Bloco->DaoAgregado();
    a->SetDAOEmpresas();
    a->SetDAOIntEmpresa({5});
    a->SetDAOCidade();
    a->SetDAOContabilista();
    a->GetDaoCFOP();
    a->GetDaoProduto();
    a->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(prEmpresa)});
  }
  std::vector<std::string> Linhas(bool prSemDados = false, bool prCompRecPer = false) {
    Bloco->Bloco0()->GetReg0000(false, "", -1, prSemDados, 7, false, prCompRecPer, false);
    TStringListWriter w;
    Bloco->Bloco0()->SetDadosBlocoPrincipal(w);
    std::vector<std::string> l;
    for (int i = 0; i < w.Count(); ++i) l.emplace_back(w.Strings(i));
    return l;
  }
  static std::vector<std::string> Registro(const std::vector<std::string>& prLinhas, const std::string& prReg) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas)
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST(ContribuicoesBloco0, VersaoDoLayoutE0110PorPeriodo) {
  struct TCaso {
    TDateTime Ini;
    const char* Versao;
    const char* Reg0110;
  };
  for (const TCaso& t : {TCaso{EncodeDate(2011, 3, 1), "001", "|0110|2||1|"},
                         TCaso{EncodeDate(2012, 6, 1), "002", "|0110|2||1|"},
                         TCaso{EncodeDate(2019, 12, 1), "005", "|0110|2||1||"},
                         TCaso{EncodeDate(2020, 1, 1), "006", "|0110|2||1||"}}) {
    TCenario c;
    c.Abre(t.Ini);
    EXPECT_EQ(c.Bloco->Bloco0()->GetVersaoLayout(), t.Versao);
    const std::vector<std::string> l = c.Linhas();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].substr(0, 12), std::string("|0000|") + t.Versao + "|0|") << l[0];
    ASSERT_EQ(TCenario::Registro(l, "0110").size(), 1u);
    EXPECT_EQ(TCenario::Registro(l, "0110")[0], t.Reg0110) << t.Versao;
  }
}

TEST(ContribuicoesBloco0, AberturaContadorPeriodosDispensadosEReceitas) {
  TCenario c;
  c.Abre(EncodeDate(2024, 3, 1));
  std::vector<std::string> l = c.Linhas();
  // The name without "&", "-" and accents, Ç written as C; the head office's city code.
  EXPECT_EQ(l[0], "|0000|006|0|||01032024|31032024|Aco  Cia  Ltda|11222333000181|AC|1200401||||");
  EXPECT_EQ(l[1], "|0001|0|");
  // The accountant: pipes out of the name, a CPF of zeros empty.
  EXPECT_EQ(TCenario::Registro(l, "0100").at(0), "|0100|Contador  Um||SP123O|||||||||||");
  // The street type goes before the street.
  c.Banco.Conexao().ExecSQL("update TCONTADOR_PADRAO set BDLOGRCONT = 'Rua', BDENDCONT = 'das Flores' where BDCODCONT = 1");
  c.Bloco->DaoAgregado()->SetDAOContabilista();
  c.Bloco->LimpaDados();
  EXPECT_EQ(TCenario::Registro(c.Linhas(), "0100").at(0), "|0100|Contador  Um||SP123O|||Rua das Flores||||||||");
  // Without the options: no 0120, no 0900.
  EXPECT_TRUE(TCenario::Registro(l, "0120").empty());
  EXPECT_TRUE(TCenario::Registro(l, "0900").empty());
  EXPECT_EQ(l.back(), "|0990|" + std::to_string(l.size()) + "|");

  // With them: the screen's complementary information, the revenue with a negative non-gross total
  // written as zero.
  c.Bloco->LimpaDados();
  c.Bloco->Bloco0()->InicializaValoresReceitas();
  c.Bloco->Bloco0()->FValorRecBrutaBlocoC = Currency(1000);
  c.Bloco->Bloco0()->FValorRecNaoBrutaBlocoC = Currency(-5);
  c.Bloco->Bloco0()->FValorRecBrutaBlocoF = Currency::FromRaw(2505000);  // 250.50
  l = c.Linhas(true, true);
  EXPECT_EQ(TCenario::Registro(l, "0120"), std::vector<std::string>{"|0120|032024|99|"});
  EXPECT_EQ(TCenario::Registro(l, "0900"),
            std::vector<std::string>{"|0900|0,00|0,00|1000,00|0,00|0,00|0,00|250,50|0,00|0,00|0,00|0,00|0,00|1250,50|0,00|"});
}

// The accountant of the company is not registered: 0100 goes empty and the run says so (never the
// data of the registry's current row, another office's accountant).
TEST(ContribuicoesBloco0, ContadorNaoEncontradoGeraRegistroVazio) {
  TCenario c;
  c.Banco.Conexao().ExecSQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT) values (9, 'Outro Escritório')");
  c.Banco.Conexao().ExecSQL("update TEMPRESAS set BDCODCONTYK = 77 where BDCODEMP = 5");
  c.Abre(EncodeDate(2024, 3, 1));
  const std::vector<std::string> l = c.Linhas();
  EXPECT_EQ(TCenario::Registro(l, "0100"), std::vector<std::string>{"|0100||||||||||||||"});
  ASSERT_EQ(c.Dono.Lista->Count(), 1);
  EXPECT_NE(c.Dono.Lista->Items(0).FMensagem.find("Contabilista 77 não encontrado"), std::string::npos);
}

// A company without accountant: 0100 goes empty and the run says the company has none and how to
// give it one (not "Contabilista 0 não encontrado").
TEST(ContribuicoesBloco0, EmpresaSemContadorGeraRegistroVazioENomeiaOComando) {
  TCenario c;
  c.Banco.Conexao().ExecSQL("update TEMPRESAS set BDCODCONTYK = null where BDCODEMP = 5");
  c.Abre(EncodeDate(2024, 3, 1));
  const std::vector<std::string> l = c.Linhas();
  EXPECT_EQ(TCenario::Registro(l, "0100"), std::vector<std::string>{"|0100||||||||||||||"});
  ASSERT_EQ(c.Dono.Lista->Count(), 1);
  const std::string m = c.Dono.Lista->Items(0).FMensagem;
  EXPECT_EQ(m.find("Contabilista 0"), std::string::npos) << m;
  EXPECT_NE(m.find("Empresa: 5. A empresa não tem contador: o registro 0100 foi gerado sem os seus dados. Informe-o com "
                   "\"escrita empresa alterar --codigo 5 --contador-nome NOME --contador-cpf CPF --contador-crc CRC\"."),
            std::string::npos)
      << m;
}

TEST(ContribuicoesBloco0, RegistroDeEstabelecimentosParticipantesEProdutos) {
  TCenario c;
  auto& db = c.Banco.Conexao();
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (2, '10', 'Parafuso', 'ab')");
  db.ExecSQL("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD, BDCODSAIDA) values"
             " (2, '10', 202402, 'Prego', 'ab')");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (2, '11', 'Porca', 'X11')");
  db.ExecSQL("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD, BDCODSAIDA) values"
             " (2, '11', 202402, 'Porca', 'X11')");
  c.Abre(EncodeDate(2024, 3, 1));
  TBloco0* b = c.Bloco->Bloco0();
  // A document of the branch: the head office is registered with it and written first.
  ASSERT_NE(b->GetIndice0140(2), nullptr);
  EXPECT_EQ(b->GetIndice0140(99), nullptr);
  // The same participant in two documents; a CNPJ of fourteen ones.
  TSQLMGR* d = TSQLMGR::CreateMgr(&c.Dono);
  d->CommandText("select 7 BDCODTER, 'Fornecedor | SA' BDNOMETER, '11.111.111/1111-11' BDCGCTER, 9002 BDCODCID,"
                 " 'AC' BDSIGLAUF, '55' BDMODELO from rdb$database");
  b->SetSearchParticipante(2, *d, "1200401");
  b->SetSearchParticipante(2, *d, "1200401");
  // Exit codes differing in case are one product; a unit used twice stays once.
  b->SetSearchProduto(2, 10, "ab", "UN", "Unidade");
  b->SetSearchProduto(2, 10, "AB", "UN", "Unidade");
  b->SetSearchProduto(2, 11, "X11", "KG", "Quilo");
  b->SetSearchCFOP(2, 10);
  b->SetSearchCFOP(2, 9);
  const std::vector<std::string> l = c.Linhas();
  std::vector<std::string> wOrdem;
  for (const std::string& x : l)
    if (x.rfind("|0140|", 0) == 0) wOrdem.push_back(x.substr(6, x.find('|', 6) - 6));
  EXPECT_EQ(wOrdem, (std::vector<std::string>{"5", "2"}));
  EXPECT_EQ(TCenario::Registro(l, "0150"),
            std::vector<std::string>{"|0150|7|Fornecedor  SA|1058||||1200401||||||"});
  EXPECT_EQ(TCenario::Registro(l, "0190").size(), 2u);
  const std::vector<std::string> w0200 = TCenario::Registro(l, "0200");
  ASSERT_EQ(w0200.size(), 2u);
  EXPECT_EQ(w0200[0].substr(0, 18), "|0200|ab|Parafuso|");
  // 0205 only for the product whose description changed since the month before.
  EXPECT_EQ(TCenario::Registro(l, "0205"), std::vector<std::string>{"|0205|Prego|01012024|28022024|ab|"});
}

// An exit code kept with blanks around it: 0200 and 0205 name the item as its C170 does (the code
// without the blanks; the product's number when the code is only blanks), so the item is declared.
TEST(ContribuicoesBloco0, CodigoDeSaidaComBrancosEOMesmoDaLinhaDeProduto) {
  TCenario c;
  auto& db = c.Banco.Conexao();
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (2, '10', 'Parafuso', ' A10 ')");
  db.ExecSQL("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD, BDCODSAIDA) values"
             " (2, '10', 202402, 'Prego', ' A10 ')");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (2, '12', 'Arruela', '   ')");
  c.Abre(EncodeDate(2024, 3, 1));
  TBloco0* b = c.Bloco->Bloco0();
  b->SetSearchProduto(2, 10, "A10", "UN", "Unidade");
  b->SetSearchProduto(2, 12, "12", "UN", "Unidade");
  const std::vector<std::string> l = c.Linhas();
  std::vector<std::string> wItens;
  for (const std::string& x : TCenario::Registro(l, "0200")) wItens.push_back(x.substr(0, x.find('|', 6) + 1));
  EXPECT_EQ(wItens, (std::vector<std::string>{"|0200|12|", "|0200|A10|"}));
  EXPECT_EQ(TCenario::Registro(l, "0205"), std::vector<std::string>{"|0205|Prego|01012024|28022024|A10|"});
}

// Cost centres come out in the text order of their ordinals (1, 10, 11, 2 ...).
TEST(ContribuicoesBloco0, CentrosDeCustoNaOrdemDasChaves) {
  TCenario c;
  for (int i = 1; i <= 11; ++i)
    c.Banco.Conexao().ExecSQL("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (1, " +
                              std::to_string(100 + i) + ", 'Centro " + std::to_string(i) + "')");
  c.Abre(EncodeDate(2024, 3, 1));
  for (int i = 1; i <= 11; ++i) {
    auto r = std::make_unique<TCOD_CCUS>();
    r->COD_CCUS = 100 + i;
    r->CODEMP = 5;
    c.Bloco->DaoAgregado()->FListaCodigos->AddCOD_CCUS(std::move(r));
  }
  std::vector<std::string> wNomes;
  for (const std::string& x : TCenario::Registro(c.Linhas(), "0600")) wNomes.push_back(x.substr(x.rfind('|', x.size() - 2) + 1));
  ASSERT_EQ(wNomes.size(), 11u);
  EXPECT_EQ(wNomes[0], "Centro 1|");
  EXPECT_EQ(wNomes[1], "Centro 10|");
  EXPECT_EQ(wNomes[2], "Centro 11|");
  EXPECT_EQ(wNomes[3], "Centro 2|");
}

}  // namespace Bloco0Test_
}  // namespace escrita::contribuicoes
