// The automatic inventory over entries and exits saved through the entry managers as the screens save
// them, on a copy of the template database: the unit-value rules, the previous inventory, the
// cancellation and CFOP filters (the last-entry rule included), every stored row of a product in the
// range replaced in one transaction, a refused write leaving the stored rows, the logged-in user,
// another company left alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentosProdutoTeste.h"
#include "import/stock/uInventarioAutomaticoDAO.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace InventarioAutomaticoTest_ {

// One product line of a document: product, quantity, value.
struct TLinhaInv {
  int Prod;
  const char* Qtd;
  const char* Valor = "0";
  int Natureza = 1102000;
};

class InventarioAutomatico : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  int FChave = 100;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::string Texto(const std::string& s) { return Con().ValorSQL(s).AsString(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
  }

  // An incoming entry of day prDia of March 2024 (situation prSituacao) with one item per line.
  void Entrada(int prEmp, int prDia, const std::vector<TLinhaInv>& prLinhas, int prSituacao = 0) {
    teste::GravaEntradaDocProduto(*FDono, Documento(prEmp, prDia, prLinhas, prSituacao));
  }

  // An exit of day prDia of March 2024 with one item per line.
  void Saida(int prEmp, int prDia, const std::vector<TLinhaInv>& prLinhas) {
    auto d = Documento(prEmp, prDia, prLinhas, 0);
    for (auto& i : d.Itens)
      if (i.Natureza == 1102000) i.Natureza = 5102000;
    teste::GravaSaidaDocProduto(*FDono, d);
  }

  teste::TDocProduto Documento(int prEmp, int prDia, const std::vector<TLinhaInv>& prLinhas, int prSituacao) {
    teste::TDocProduto d;
    d.Emp = prEmp;
    d.Chave = ++FChave;
    d.Dia = prDia;
    d.Situacao = prSituacao;
    for (const TLinhaInv& l : prLinhas) {
      teste::TLinhaDocProduto i;
      i.Natureza = l.Natureza;
      i.Valor = l.Valor;
      i.Produtos = {{l.Prod, l.Qtd}};
      d.Itens.push_back(i);
    }
    return d;
  }

  // An inventory row typed on the inventory screen.
  void Inventario(int prEmp, int prProd, int prRef, const char* prQtd) {
    auto* m = TOKA_EMP_TMOVINVMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TMOVINV where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(TOKA_EMP_TMOVINVMGR::GetChaveInventario_Integracao(prEmp, 1));
    m->SetCODPROD(prProd);
    m->SetREFINV(prRef);
    m->SetCODPOSSE(1);
    m->SetQTDINV(Currency::Parse(prQtd));
    m->Post();
  }

  static TParametrosInventarioAutomatico Parametros(int prEmp, int prRegra, int prJaLancado = 1) {
    TParametrosInventarioAutomatico p;
    p.CodEmp = prEmp;
    p.DataIni = EncodeDate(2024, 3, 1);
    p.DataFim = EncodeDate(2024, 3, 31);
    p.RefIni = 202403;
    p.RefFim = 202403;
    p.ValorUnitario = prRegra;
    p.JaLancado = prJaLancado;
    p.VlrIR = 1;
    return p;
  }

  bool Executa(const TParametrosInventarioAutomatico& p) {
    std::unique_ptr<TInventarioAutomaticoDAO> w(TInventarioAutomaticoDAO::CreateMGR(nullptr));
    return w->ExecutaProcesso(p);
  }

  // "product quantity unit total ir" of the company's rows of the reference, by product.
  std::vector<std::string> Linhas(int prEmp, int prRef = 202403) {
    std::vector<std::string> w;
    auto* q = TDAOFactory::Create(FDono.get(), "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
    q->CommandText("select BDCODPROD, BDQTDINV, BDVLRUNITINV, BDVLRTOTALINV, BDVLRITEMIR from OKA_EMP_TMOVINV "
                   "where BDCODEMP = " + std::to_string(prEmp) + " and BDREFINV = " + std::to_string(prRef) +
                       " order by BDCODPROD, BDCHAVE",
                   eaOpen);
    for (q->First(); !q->Eof(); q->Next()) {
      char wUnit[32];
      std::snprintf(wUnit, sizeof wUnit, "%.6f", q->FieldByName("BDVLRUNITINV").AsFloat());
      w.push_back(q->FieldByName("BDCODPROD").AsString() + " " + q->FieldByName("BDQTDINV").AsCurrency().ToString('.') +
                  " " + wUnit + " " + q->FieldByName("BDVLRTOTALINV").AsCurrency().ToString('.') + " " +
                  q->FieldByName("BDVLRITEMIR").AsCurrency().ToString('.'));
    }
    return w;
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // Product 10: 3 before the period, in 10 for 100.00 (day 5) and 5 for 75.00 (day 20), out 4; a
  // cancelled entry of day 25 (unit 99) does not count. Product 20 only goes out. Product 30 has an
  // inventory before the period and no movement. Company 2 moves product 10 too.
  void Movimentos() {
    Inventario(1, 10, 202402, "3");
    Inventario(1, 30, 202402, "8");
    Entrada(1, 5, {{10, "10", "100"}});
    Entrada(1, 20, {{10, "5", "75"}});
    Entrada(1, 25, {{10, "1", "99"}}, 2);
    Saida(1, 10, {{10, "4", "60"}, {20, "2", "30"}});
    Entrada(2, 5, {{10, "1", "7"}});
  }
};

TEST_F(InventarioAutomatico, EachRuleGivesItsUnitValueAndARerunReplacesTheRows) {
  Movimentos();
  struct {
    int Regra;
    const char* Produto10;
  } const cCasos[] = {
      {vuiMenor, "10 14 10.000000 140 140"},
      {vuiMaior, "10 14 15.000000 210 210"},
      {vuiMedio, "10 14 11.666667 163.3333 163.3333"},
      // The most recent counted entry (the cancelled one of day 25 is not taken).
      {vuiUltimo, "10 14 15.000000 210 210"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Regra);
    EXPECT_TRUE(Executa(Parametros(1, c.Regra)));
    // Product 20 only went out: unit value 0; product 30 did not move: no row.
    EXPECT_EQ(Linhas(1), (std::vector<std::string>{c.Produto10, "20 -2 0.000000 0 0"}));
    Confere();
  }
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Processo executado com sucesso!");
  // Company 2 is another company's inventory: untouched by company 1's runs.
  EXPECT_TRUE(Linhas(2).empty());
  EXPECT_TRUE(Executa(Parametros(2, vuiMenor)));
  EXPECT_EQ(Linhas(2), (std::vector<std::string>{"10 1 7.000000 7 7"}));
  EXPECT_EQ(Linhas(1).size(), 2u);
  // The row of the previous month stays.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1 and BDREFINV = 202402"), 2);
}

TEST_F(InventarioAutomatico, FiltersAndRowsAlreadyStoredDecideWhatIsWritten) {
  Movimentos();
  // Rows already stored: left alone unless asked to redo them; then every one of them gives way.
  Inventario(1, 10, 202403, "1");
  Inventario(1, 10, 202403, "2");
  auto p = Parametros(1, vuiMenor, 0);
  EXPECT_TRUE(Executa(p));
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 1 0.000000 0 0", "10 2 0.000000 0 0", "20 -2 0.000000 0 0"}));
  p.JaLancado = 1;
  p.IgnNegativo = true;
  p.VlrIR = 0;
  EXPECT_TRUE(Executa(p));
  // Product 20, now left out, is not written again; its stored row stays as it was.
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 14 10.000000 140 0", "20 -2 0.000000 0 0"}));
  Confere();

  // The incoming CFOP restriction holds for the quantities and for the last-entry value alike.
  Entrada(1, 28, {{10, "2", "80", 1403000}});
  p.ValorUnitario = vuiUltimo;
  p.CFOPEnt = {1102};
  EXPECT_TRUE(Executa(p));
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 14 15.000000 210 0", "20 -2 0.000000 0 0"}));
  p.CFOPEnt = {};
  EXPECT_TRUE(Executa(p));
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 16 40.000000 640 0", "20 -2 0.000000 0 0"}));
  // The outgoing restriction: the exit of CFOP 5102 no longer counts.
  p.CFOPSai = {5405};
  p.IgnNegativo = false;
  EXPECT_TRUE(Executa(p));
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 20 40.000000 800 0", "20 -2 0.000000 0 0"}));
  Confere();
}

TEST_F(InventarioAutomatico, NothingFoundOrARefusedWriteLeavesTheStoredRows) {
  Movimentos();
  Inventario(1, 10, 202403, "1");
  auto p = Parametros(1, vuiMenor);
  p.IgnNegativo = true;
  p.DataIni = EncodeDate(2024, 4, 1);
  p.DataFim = EncodeDate(2024, 4, 30);
  EXPECT_FALSE(Executa(p));
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Nenhum inventário encontrado com os filtros informados.");
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 1 0.000000 0 0"}));

  // The database refuses the row of product 20: the deletion of product 10's row is undone too.
  SQL("CREATE EXCEPTION E_TESTE_INVENTARIO 'recusado'");
  SQL("CREATE TRIGGER T_TESTE_INVENTARIO FOR OKA_EMP_TMOVINV BEFORE INSERT AS BEGIN "
      "IF (NEW.BDCODPROD = 20) THEN EXCEPTION E_TESTE_INVENTARIO; END");
  p = Parametros(1, vuiMenor);
  EXPECT_FALSE(Executa(p));
  EXPECT_EQ(FRoteiro.Dialogos().back().FTipo, mtError);
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"10 1 0.000000 0 0"}));
  Confere();
}

TEST_F(InventarioAutomatico, TheRowsCarryTheLoggedInUserTypeAndStatus) {
  DefineUsuarioSessao(37, "Contador");
  Movimentos();
  EXPECT_TRUE(Executa(Parametros(1, vuiMaior)));
  EXPECT_EQ(Texto("select list(distinct BDCODUSU || '/' || BDCODUSUINCLU || '/' || BDCODTIPO || '/' || BDTIPOLANINCLU "
                  "|| '/' || BDCODSTATUSLAN || '/' || BDCODPOSSE) from OKA_EMP_TMOVINV where BDCODEMP = 1 and "
                  "BDREFINV = 202403"),
            "37/37/158/158/2/1");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDREFINV = 202403 and (BDDATALAN is null or "
                  "BDHORALAN is null or BDDATAINCLUSAO is null)"),
            0);
  DefineUsuarioSessao(0, "");
}

}  // namespace InventarioAutomaticoTest_
}  // namespace escrita
