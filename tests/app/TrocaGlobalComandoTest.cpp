// "escrita troca-global" as a user runs it after "escrita importar nfe": the notes of one company
// imported with one CFOP have their nature replaced; their item rows are then those of the same
// notes imported by another company with the other CFOP. A second run changes nothing; a bad
// command line exits 2, a refused run 1; the ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace TrocaGlobalComandoTest_ {

using namespace teste::nfe;

class TrocaGlobalComando : public teste::TComandoTeste {
protected:
  // The notes of the supplier to company prDest, their lines with CFOP prCFOP: freight, IPI, ST,
  // discounts, amounts from a thousand reais up.
  void Notas(const std::filesystem::path& prPasta, const char* prDest, const char* prCFOP) {
    const std::vector<std::vector<TLinhaNota>> cNotas = {
        {{prCFOP, 120000, 1000, 0, 0, 0, 2000, 0}, {prCFOP, 9464, 1000, 0, 0, 0, 1264, 0}},
        {{prCFOP, 100000, 0, 250, 300, 1500, 0, 4200}, {"5101", 50000, 0, 0, 0, 500, 0, 0}},
    };
    int n = 0;
    for (const auto& l : cNotas) {
      TNota t;
      t.Numero = ++n;
      t.Dest = prDest;
      t.Linhas = l;
      Grava(prPasta / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
    }
  }
  // The item rows of company prEmp's incoming entries by document number and order.
  std::vector<std::string> Itens(int prEmp) {
    return Linhas("select h.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, cast(i.BDVLRCONTAB as numeric(18,2)), "
                  "cast(i.BDBASEICMS as numeric(18,2)), cast(i.BDVLRICMS as numeric(18,2)), "
                  "cast(i.BDVLRIPI as numeric(18,2)) from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                  "(h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2");
  }
  // Two CT-e taken by each of the two companies, imported by `importar cte` (the books agreeing).
  void CTeDasDuasEmpresas() {
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    std::string s;
    for (const auto& [e, d] : {std::pair<int, const char*>{1, cEmpresa}, {2, cOutra}}) {
      const auto p = FPasta / ("ctes-" + std::to_string(e));
      std::filesystem::create_directories(p);
      for (int n : {1, 2}) Grava(p / ("c" + std::to_string(n) + ".xml"), teste::cte::CTeComando("12345678000438", d, n));
      ASSERT_EQ(Escrita("importar cte --empresa " + std::to_string(e) + " " + teste::EmAspasShell(p.string()), s), 0) << s;
    }
    ConfereLivros("importações");
  }
  std::string NaturezaDoItem(int prEmp, int prOrdem) {
    const auto w = Linhas("select first 1 i.BDCODNAT from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                          "(h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = " +
                          std::to_string(prEmp) + " and h.BDNUMDOCINI = '1' and i.BDORDEM = " + std::to_string(prOrdem));
    return w.empty() ? std::string() : w[0];
  }
};

TEST_F(TrocaGlobalComando, NaturezaTrocadaComoNaImportacaoComAOutra) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  Notas(FPasta / "dois", cOutra, "5401");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "dois").string()), s), 0) << s;
  ConfereLivros("importações");
  const std::string wDe = NaturezaDoItem(1, 1), wPara = NaturezaDoItem(2, 1);
  ASSERT_FALSE(wDe.empty());
  ASSERT_NE(wDe, wPara);
  const auto wOutra = Itens(2);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 31/03/2024 --tipo entradas --natureza " +
                          wDe + ":" + wPara,
                      s),
              0)
        << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(Itens(1), wOutra);
    EXPECT_EQ(Itens(2), wOutra);
    ConfereLivros("troca");
  }
  // The SCP of the items: an SCP the company has no registry of is not written; the run goes through.
  const std::string cSCP = "select BDCODEMP, BDCHAVE, BDORDEM, BDCODSCP, BDREFSOC from OKA_EMP_TMOVENTITENS order by 1, 2, 3";
  const auto wSCP = Linhas(cSCP);
  EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --scp :7", s), 0)
      << s;
  EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas(cSCP), wSCP);
  EXPECT_EQ(Itens(2), wOutra);
  ConfereLivros("SCP");
}

TEST_F(TrocaGlobalComando, LinhaDeComandoErradaERecusa) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas ";
  for (const char* a : {"--natureza 5102", "--natureza 51:52", "--situacao 0:x", "", "--especie NF:NF"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(b + a, s), 2) << s;
  }
  EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo outras --especie :NF", s), 2);
  EXPECT_EQ(Escrita("troca-global --empresa 5 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --especie :NF", s), 1)
      << s;
  // A participant that does not exist refuses the run; nothing changes.
  Notas(FPasta / "um", cEmpresa, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  const auto wAntes = Linhas("select BDCHAVE, BDCODTER, BDCODTIPO from OKA_EMP_TMOVENT order by 1");
  EXPECT_EQ(Escrita(b + "--participante :999999", s), 1) << s;
  EXPECT_NE(s.find("Participante 999999 não cadastrado"), std::string::npos) << s;
  EXPECT_EQ(Linhas("select BDCHAVE, BDCODTER, BDCODTIPO from OKA_EMP_TMOVENT order by 1"), wAntes);
  ConfereLivros("recusa");
}

// A sale's COFINS CST 01 replaced by 3 (a rate by quantity): its lines of CST 01 take the code of
// CST 03 and the quantity mark; the line of CST 06 and the other company's sale stay as they were.
TEST_F(TrocaGlobalComando, CSTDaCofinsTrocadoPor3MarcaAQuantidade) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  for (const auto& [wEmp, wEmit] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}}) {
    TNota v;
    v.Numero = 21;
    v.Emit = wEmit;
    v.Dest = cFornecedor;
    v.Linhas = {{.CFOP = "5102", .Prod = 200000, .Frete = 3000, .Desc = 50000, .IPI = 10000, .CSTPisCofins = "01"},
                {.CFOP = "5102", .Prod = 130000, .CSTPisCofins = "06", .NCM = "84713012"},
                {.CFOP = "5405", .Prod = 110000, .ST = 1800, .CSTPisCofins = "01"}};
    const auto p = FPasta / ("s" + std::to_string(wEmp));
    Grava(p / "venda.xml", TextoNota(v));
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(p.string()), s), 0) << s;
  }
  const std::string cLinhas =
      "select p.BDCODEMP, p.BDORDEM, c.BDCSTCOF, coalesce(p.BDPISCOFQTD, '-') from OKA_EMP_TMOVPROSAI p left join "
      "OKA_BASE_TTABCSTCOF c on (c.BDCODCSTCOF = p.BDCODCSTCOF) order by 1, 2";
  const auto wAntes = Linhas(cLinhas);
  ASSERT_EQ(wAntes.size(), 6u);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo saidas --cst-cofins 1:3", s),
              0)
        << s;
    auto wEsperado = wAntes;
    for (auto& l : wEsperado)
      if (l.rfind("1|", 0) == 0 && l.find("|01|") != std::string::npos) l = l.substr(0, l.find("|01|")) + "|03|TRUE";
    EXPECT_EQ(Linhas(cLinhas), wEsperado);
    ConfereLivros("troca de CST");
  }
  // The NCM filter: the line of CST 06 is of NCM 84713012; under another NCM nothing changes, under
  // its own only it; an NCM not of 8 digits refuses the run.
  const auto wAntesNCM = Linhas(cLinhas);
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo saidas --cst-cofins 6:3 ";
  EXPECT_EQ(Escrita(b + "--filtro-ncm 99999999", s), 0) << s;
  EXPECT_EQ(Linhas(cLinhas), wAntesNCM);
  EXPECT_EQ(Escrita(b + "--filtro-ncm 0901", s), 1) << s;
  EXPECT_NE(s.find("Troca global recusada: NCM \"0901\" do filtro não tem 8 dígitos."), std::string::npos) << s;
  EXPECT_EQ(Linhas(cLinhas), wAntesNCM);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--filtro-ncm 84713012", s), 0) << s;
    auto wEsperado = wAntesNCM;
    for (auto& l : wEsperado)
      if (l.rfind("1|", 0) == 0 && l.find("|06|") != std::string::npos) l = l.substr(0, l.find("|06|")) + "|03|TRUE";
    EXPECT_EQ(Linhas(cLinhas), wEsperado);
    ConfereLivros("troca de CST com filtro de NCM");
  }
}

// The notes imported with their installments, cancelled by a replace of their situation: asked
// first; without a terminal the answer is no ("Troca global não efetuada!", exit 1, nothing
// changed); with --sim the installments go with the situation.
TEST_F(TrocaGlobalComando, CancelamentoComParcelasPergunta) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  const std::string cLeitura =
      "select h.BDCHAVE, h.BDCODSITNF, (select count(*) from OKA_EMP_TMOVENTPAR p where p.BDCODEMP = h.BDCODEMP and "
      "p.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h order by 1";
  const auto wAntes = Linhas(cLeitura);
  ASSERT_EQ(wAntes.size(), 2u);
  ASSERT_NE(wAntes[0].substr(wAntes[0].rfind('|')), "|0") << "as notas vêm com parcelas";
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --situacao 0:2";
  EXPECT_EQ(Escrita(b + " < /dev/null", s), 1) << s;
  EXPECT_NE(s.find("Existem parcelas vinculadas aos documentos filtrados"), std::string::npos) << s;
  EXPECT_NE(s.find("Troca global não efetuada!"), std::string::npos) << s;
  EXPECT_EQ(Linhas(cLeitura), wAntes);
  ConfereLivros("resposta não");
  EXPECT_EQ(Escrita(b + " --sim", s), 0) << s;
  for (const auto& l : Linhas(cLeitura)) EXPECT_EQ(l.substr(l.find('|')), "|2|0");
  ConfereLivros("resposta sim");
}

// Ctrl-C during the run, right before its commit: nothing is replaced, the command says so.
TEST_F(TrocaGlobalComando, CtrlCAntesDaConfirmacaoNaoTrocaNada) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  const std::string cLeitura = "select BDCHAVE, coalesce(BDESPECIE, '-'), BDCODTIPO from OKA_EMP_TMOVENT order by 1";
  const auto wAntes = Linhas(cLeitura);
  ::setenv("ESCRITA_TESTE_INTERROMPE", "confirmacao", 1);
  const int r = Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --especie :NFE", s);
  ::unsetenv("ESCRITA_TESTE_INTERROMPE");
  EXPECT_EQ(r, 1) << s;
  EXPECT_NE(s.find("interrompido (Ctrl-C): nada foi gravado."), std::string::npos) << s;
  EXPECT_EQ(Linhas(cLeitura), wAntes);
  ConfereLivros("interrupção");
}

// Goods pairs: the imported NF-e (model 55) of company 1 take model 57 (out of their family: one
// status row each, justification 7) and the entry date 31/03 (all issued before it); the other
// company's notes stay as they were; run again, nothing more. Pairs of goods or of incoming entries
// on another kind, or a FUNDAP that is neither sim nor não, are a bad command line.
TEST_F(TrocaGlobalComando, ModeloEDataDeEntradaDasNotas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  Notas(FPasta / "dois", cOutra, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "dois").string()), s), 0) << s;
  const std::string cLeitura = "select BDCODEMP, BDNUMDOCINI, BDMODELO, cast(BDDATAENTRADAENT as varchar(10)) from "
                               "OKA_EMP_TMOVENT order by 1, 2";
  const auto wAntes = Linhas(cLeitura);
  ASSERT_EQ(wAntes.size(), 4u);
  const std::string cStatus = "select BDCODEMP, count(*) from OKA_EMP_TMOVENTSTATUS where BDCODJUS = 7 group by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --modelo 55:57 "
                      "--data-entrada 31/03/2024 --sim",
                      s),
              0)
        << s;
    const auto w = Linhas(cLeitura);
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i].rfind("1|", 0) == 0)
        EXPECT_EQ(w[i], wAntes[i].substr(0, wAntes[i].find('|', 2) + 1) + "57|2024-03-31");
      else
        EXPECT_EQ(w[i], wAntes[i]);
    }
    EXPECT_EQ(Linhas(cStatus), std::vector<std::string>{"1|2"});
    ConfereLivros("modelo e data de entrada");
  }
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
  for (const char* a : {"--tipo entradas --fundap sim:talvez", "--tipo servicos-emitidos --frete-nfe 1:2",
                        "--tipo saidas --data-entrada 2024-03-10", "--tipo entradas --frete-nfe 1:",
                        "--tipo entradas --filtro-modelo x5 --modelo 55:65", "--tipo saidas --tipo-2134 :2",
                        "--tipo entradas --cidade 1:2", "--tipo servicos-emitidos --origem-credito 0:x",
                        "--tipo servicos-recebidos --emitente 0:1"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(b + a, s), 2) << s;
  }
}

// The receipt code of the PIS withheld given to the imported notes of company 1 (which have no
// withholding rows): each gets one with the code, the other company's notes none; run again, nothing
// more. Then the notes taken from on credit to cash: asked first (no terminal: no, exit 1, nothing
// changed), with --sim their installments go. A withholding nature on incoming entries is a bad
// command line.
TEST_F(TrocaGlobalComando, ReceitaDoPISRetidoECondicaoDePagamento) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  Notas(FPasta / "dois", cOutra, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "dois").string()), s), 0) << s;
  const std::string cRet = "select h.BDCODEMP, h.BDNUMDOCINI, r.BDCODRECPIS from OKA_EMP_TMOVENT h left join "
                           "OKA_EMP_TMOVENTRET r on (r.BDCODEMP = h.BDCODEMP and r.BDCHAVE = h.BDCHAVE) order by 1, 2";
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--receita-pis :5952", s), 0) << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(Linhas(cRet), (std::vector<std::string>{"1|1|5952", "1|2|5952", "2|1|-", "2|2|-"}));
    ConfereLivros("código de receita");
  }
  const std::string cPgto = "select h.BDCODEMP, h.BDCONDPGTO, (select count(*) from OKA_EMP_TMOVENTPAR p where "
                            "p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h order by 1, h.BDCHAVE";
  const auto wAntes = Linhas(cPgto);
  ASSERT_EQ(wAntes.size(), 4u);
  ASSERT_EQ(wAntes[0].substr(0, 4), "1|1|") << "as notas vêm a prazo";
  EXPECT_EQ(Escrita(b + "--pagamento 1:0 < /dev/null", s), 1) << s;
  EXPECT_NE(s.find("Existem parcelas vinculadas aos documentos filtrados"), std::string::npos) << s;
  EXPECT_NE(s.find("Troca global não efetuada!"), std::string::npos) << s;
  EXPECT_EQ(Linhas(cPgto), wAntes);
  ConfereLivros("resposta não");
  EXPECT_EQ(Escrita(b + "--pagamento 1:0 --sim", s), 0) << s;
  const auto w = Linhas(cPgto);
  EXPECT_EQ(w[0], "1|0|0");
  EXPECT_EQ(w[1], "1|0|0");
  EXPECT_EQ(w[2], wAntes[2]);
  EXPECT_EQ(w[3], wAntes[3]);
  ConfereLivros("resposta sim");
  for (const char* a : {"--natureza-retencao :1", "--receita-inss :2631", "--pagamento 1:3",
                        "--filtro-documento-inicial 1a --especie :NF"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(b + a, s), 2) << s;
  }
}

// The exits company 1 issued (imported NF-e) take FUNDAP and energy type 1 where they had none, and
// the D400 code replacement finds no ticket among them (no summary is created for an NF-e); the
// other company's exits stay; run again, nothing more. The exits' own pairs on another kind are a
// bad command line.
TEST_F(TrocaGlobalComando, FUNDAPETipoDeEnergiaDasSaidas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  for (const auto& [wPasta, wEmit] : {std::pair<const char*, const char*>{"um", cEmpresa}, {"dois", cOutra}}) {
    TNota t;
    t.Emit = wEmit;
    t.Dest = cFornecedor;
    t.Linhas = {{"5102", 150000, 1000, 0, 0, 0, 2000, 0}, {"5405", 80000, 0, 0, 0, 0, 0, 0}};
    Grava(FPasta / wPasta / "nfe-1.xml", TextoNota(t));
    ASSERT_EQ(Escrita(std::string("importar nfe --empresa ") + (wPasta[0] == 'u' ? "1 " : "2 ") +
                          teste::EmAspasShell((FPasta / wPasta).string()),
                      s),
              0)
        << s;
  }
  const std::string cLeitura = "select BDCODEMP, BDMODELO, BDFUNDAP, BDTIPOENERGIA from OKA_EMP_TMOVSAI order by 1";
  ASSERT_EQ(Linhas(cLeitura), (std::vector<std::string>{"1|55|-|-", "2|55|-|-"}));
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--tipo saidas --fundap :sim --tipo-energia :1 --codigo-d400 :3", s), 0) << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 1; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"1|55|TRUE|1", "2|55|-|-"}));
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TD400SAI"), std::vector<std::string>{"0"});
    ConfereLivros("FUNDAP e tipo de energia");
  }
  for (const char* a : {"--tipo entradas --equipamento-sat :1", "--tipo servicos-emitidos --atividade-cprb :2",
                        "--tipo saidas --filtro-equipamento-sat x1 --fundap :sim", "--tipo saidas --tipo-energia 1:"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(b + a, s), 2) << s;
  }
}

// Two companies of the Simples Nacional (commerce) whose office configured the bases of 5102 (base
// 7) and 5405 (base 8, preponderant): the same sales imported by company 1 with 5102 and by company
// 2 with 5405 get their bases from the import; company 1's sales replaced 5102 -> 5405 then hold
// the bases of company 2's, item by item; the second run changes nothing.
TEST_F(TrocaGlobalComando, BasesDoSimplesNacionalDasSaidasComoNaImportacaoComAOutra) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE' WHERE BDCODEMP IN (1, 2)");
  for (int n : {5102000, 5405000})
    FBanco.Conexao().ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" +
                             std::to_string(n) + ", '" + std::to_string(n / 1000) + "') MATCHING (BDCODNAT)");
  for (const char* v : {"1, 5102000, 1, 1, 7, 'TRUE'", "1, 5405000, 1, 2, 8, 'TRUE'"})
    FBanco.Conexao().ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, "
                                         "BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, BDPREPONDERANTE) VALUES (") + v + ")");
  for (const auto& [wPasta, wEmit, wCFOP] : {std::tuple<const char*, const char*, const char*>{"um", cEmpresa, "5102"},
                                             {"dois", cOutra, "5405"}}) {
    int n = 0;
    for (const auto& l : std::vector<std::vector<TLinhaNota>>{
             {{wCFOP, 150000, 1000, 0, 0, 0, 2000, 0}, {wCFOP, 123456, 0, 250, 300, 1500, 0, 0}},
             {{wCFOP, 980000, 0, 0, 0, 0, 0, 4200}}}) {
      TNota t;
      t.Numero = ++n;
      t.Emit = wEmit;
      t.Dest = cFornecedor;
      t.Linhas = l;
      Grava(FPasta / wPasta / ("nfe-" + std::to_string(n) + ".xml"), TextoNota(t));
    }
    ASSERT_EQ(Escrita(std::string("importar nfe --empresa ") + (wPasta[0] == 'u' ? "1 " : "2 ") +
                          teste::EmAspasShell((FPasta / wPasta).string()),
                      s),
              0)
        << s;
  }
  ConfereLivros("importações");
  auto Bases = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, sn.BDORDEM, sn.BDCHAVESN, sn.BDCODBASESN, cast(sn.BDVLRBASE as numeric(18,2)), "
                  "sn.BDCODNAT, sn.BDCODATIVSIMPNAC, sn.BDCODCONFSN, sn.BDCODPLANOCONFSN from OKA_EMP_TMOVSAISN sn join "
                  "OKA_EMP_TMOVSAI h on (h.BDCODEMP = sn.BDCODEMP and h.BDCHAVE = sn.BDCHAVE) where sn.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, 2, 3");
  };
  const auto wOutra = Bases(2);
  ASSERT_EQ(wOutra.size(), 2u);  // one item per note: its lines share the CFOP
  ASSERT_NE(Bases(1), wOutra);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo saidas --natureza 5102:5405",
                      s),
              0)
        << s;
    EXPECT_EQ(Bases(1), wOutra);
    EXPECT_EQ(Bases(2), wOutra);
    ConfereLivros("troca");
  }
}

// The CST IPI, the physical movement and the fiscal-benefit code of the product lines of company
// 1's imported sale: the lines take the para values (the movement only where the line holds the
// de), twice the same; company 2's sale keeps its lines.
TEST_F(TrocaGlobalComando, CSTIPIMovimentoFisicoEBeneficioDasLinhas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  for (const auto& [wPasta, wEmit] : {std::pair<const char*, const char*>{"um", cEmpresa}, {"dois", cOutra}}) {
    TNota t;
    t.Emit = wEmit;
    t.Dest = cFornecedor;
    t.Linhas = {{"5102", 150000, 1000, 0, 0, 0, 2000, 0}, {"5102", 80000, 0, 0, 0, 0, 0, 0}};
    Grava(FPasta / wPasta / "nfe-1.xml", TextoNota(t));
    ASSERT_EQ(Escrita(std::string("importar nfe --empresa ") + (wPasta[0] == 'u' ? "1 " : "2 ") +
                          teste::EmAspasShell((FPasta / wPasta).string()),
                      s),
              0)
        << s;
  }
  FBanco.Conexao().ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI, BDDESCSTIPI) VALUES (7052, "
                           "'52', 'Saída isenta') MATCHING (BDCODCSTIPI)");
  const std::string cLinhas = "select BDCODEMP, BDORDEM, BDORDEMPRO, BDCODCSTIPI, BDMOVFISICO, BDCBNEF from "
                              "OKA_EMP_TMOVPROSAI order by 1, 2, 3";
  std::vector<std::string> wOutra;
  for (const auto& l : Linhas(cLinhas))
    if (l.rfind("2|", 0) == 0) wOutra.push_back(l);
  ASSERT_EQ(wOutra.size(), 2u);
  // The movement as the import wrote it: the lines that hold "no movement" get it.
  const auto wMovimento = Linhas("select BDORDEM, BDORDEMPRO, BDMOVFISICO from OKA_EMP_TMOVPROSAI where BDCODEMP = 1 "
                                 "order by 1, 2");
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo saidas ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--cst-ipi :52 --movimento-fisico não:sim --beneficio-fiscal :81", s), 0) << s;
    std::vector<std::string> w1, w2;
    for (const auto& l : Linhas(cLinhas)) (l.rfind("1|", 0) == 0 ? w1 : w2).push_back(l);
    ASSERT_EQ(w1.size(), wMovimento.size());
    for (size_t i = 0; i < w1.size(); ++i) {
      const std::string m = wMovimento[i].substr(wMovimento[i].rfind('|') + 1);
      EXPECT_EQ(w1[i], "1|" + wMovimento[i].substr(0, wMovimento[i].rfind('|')) + "|7052|" +
                           (m == "FALSE" ? std::string("TRUE") : m) + "|81");
    }
    EXPECT_EQ(w2, wOutra);
    ConfereLivros("linhas de produto");
  }
  EXPECT_EQ(Escrita(b + "--beneficio-fiscal 81:", s), 0) << s;
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVPROSAI where BDCBNEF is not null"), std::vector<std::string>{"0"});
  for (const char* a : {"--cst-ipi 52:x", "--movimento-fisico talvez:sim", "--beneficio-fiscal :x"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(b + a, s), 2) << s;
  }
}

// The freight nature and the CST of PIS and COFINS of the D100 of the transport documents company 1
// took (by "importar cte"): the company's D100 rows take them (the freight nature from the one the
// import wrote, the CST from none), the COFINS is then cleared; twice the same; company 2's
// documents keep theirs.
TEST_F(TrocaGlobalComando, NaturezaDoFreteECSTDoD100DosCTe) {
  CTeDasDuasEmpresas();
  if (HasFatalFailure()) return;
  std::string s;
  const std::string cD100 = "select d.BDCODEMP, h.BDNUMDOCINI, d.BDCODNATF, d.BDCODCSTPIS, d.BDCODCSTCOF from "
                            "OKA_EMP_TD100ENT d join OKA_EMP_TMOVENT h on (h.BDCODEMP = d.BDCODEMP and h.BDCHAVE = "
                            "d.BDCHAVE) order by 1, 2";
  const auto wAntes = Linhas(cD100);
  std::vector<std::string> wOutra;
  for (const auto& l : wAntes)
    if (l.rfind("2|", 0) == 0) wOutra.push_back(l);
  const auto wPIS = Linhas("select first 1 BDCODCSTPIS from OKA_BASE_TTABCSTPIS where cast(BDCSTPIS as integer) = 50");
  const auto wCOF = Linhas("select first 1 BDCODCSTCOF from OKA_BASE_TTABCSTCOF where cast(BDCSTCOF as integer) = 50");
  ASSERT_EQ(wPIS.size(), 1u);
  ASSERT_EQ(wCOF.size(), 1u);
  // The freight nature as the import wrote it (an empty de would reach only documents without one).
  ASSERT_FALSE(wAntes.empty());
  const std::string wNatureza = wAntes[0].substr(wAntes[0].find('|', 2) + 1, 1);
  ASSERT_NE(wNatureza, "2");
  const std::string b = "troca-global --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --tipo entradas ";
  auto Da = [&](int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Linhas(cD100))
      if (l.rfind(std::to_string(prEmp) + "|", 0) == 0) w.push_back(l.substr(l.find('|', 2)));
    return w;
  };
  for (const auto& [wPares, wEsperado] :
       {std::pair<std::string, std::string>{"--natureza-frete " + wNatureza + ":2 --cst-pis-d100 :50 --cst-cofins-d100 :50",
                                            "|2|" + wPIS[0] + "|" + wCOF[0]},
        {"--cst-cofins-d100 50:", "|2|" + wPIS[0] + "|-"}})
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wPares + " " + std::to_string(wVez));
      EXPECT_EQ(Escrita(b + wPares, s), 0) << s;
      EXPECT_EQ(Da(1), (std::vector<std::string>{wEsperado, wEsperado}));
      std::vector<std::string> w2;
      for (const auto& l : Linhas(cD100))
        if (l.rfind("2|", 0) == 0) w2.push_back(l);
      EXPECT_EQ(w2, wOutra);
      ConfereLivros("D100");
    }
  EXPECT_EQ(Escrita(b + "--natureza-frete 2:", s), 2) << s;
}

// The credit-base nature of the notes in the D100 of CT-e taken by `importar cte` for two
// companies: company 1's get the nature 03 (from the value the import wrote), then 03 -> 13, each
// twice; company 2's rows stay as imported, the postings do not change and the books agree after
// each run. The account of the notes is refused for a company without a chart of accounts; the
// nature is not of the services.
TEST_F(TrocaGlobalComando, NaturezaDaBaseEContaDoD100DosCTe) {
  CTeDasDuasEmpresas();
  if (HasFatalFailure()) return;
  std::string s;
  const std::string cD100 = "select d.BDCODEMP, h.BDNUMDOCINI, d.BDCODNATBC, d.BDCODTPLA, d.BDCODPLAPADRAO from "
                            "OKA_EMP_TD100ENT d join OKA_EMP_TMOVENT h on (h.BDCODEMP = d.BDCODEMP and h.BDCHAVE = "
                            "d.BDCHAVE) order by 1, 2";
  const auto wAntes = Linhas(cD100);
  ASSERT_EQ(wAntes.size(), 4u);
  std::vector<std::string> wOutra(wAntes.begin() + 2, wAntes.end());
  // The nature and the account as the import wrote them (the same on both notes).
  auto wColuna = [](const std::string& prLinha, int prIndice) {
    size_t i = 0;
    for (int n = 0; n < prIndice; ++n) i = prLinha.find('|', i) + 1;
    return prLinha.substr(i, prLinha.find('|', i) - i);
  };
  const std::string wNat = wColuna(wAntes[0], 2), wConta = wColuna(wAntes[0], 3);
  const auto wLancamentos = Linhas("select BDCODEMP, BDDEBITO, BDCREDITO, cast(BDVALOR as numeric(18,2)) from "
                                   "QNAB_EMPRESAS_TLAN order by 1, 2, 3, 4");
  const std::string b = "troca-global --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --tipo entradas ";
  const struct {
    std::string Pares, Nat, Conta, Plano;
  } cCasos[] = {
      {"--natureza-base-credito " + (wNat == "-" ? std::string() : wNat) + ":3", "3", wConta, wColuna(wAntes[0], 4)},
      {"--natureza-base-credito 03:13", "13", wConta, wColuna(wAntes[0], 4)},
  };
  for (const auto& c : cCasos)
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(c.Pares + " " + std::to_string(wVez));
      EXPECT_EQ(Escrita(b + c.Pares, s), 0) << s;
      const auto w = Linhas(cD100);
      ASSERT_EQ(w.size(), 4u);
      for (int i : {0, 1})
        EXPECT_EQ(w[i].substr(w[i].find('|', 2)), "|" + c.Nat + "|" + c.Conta + "|" + c.Plano) << w[i];
      EXPECT_EQ(std::vector<std::string>(w.begin() + 2, w.end()), wOutra);
      ConfereLivros("D100");
    }
  EXPECT_EQ(Linhas("select BDCODEMP, BDDEBITO, BDCREDITO, cast(BDVALOR as numeric(18,2)) from QNAB_EMPRESAS_TLAN order "
                   "by 1, 2, 3, 4"),
            wLancamentos);
  // A company without a chart of accounts in the period gets no account: the run is refused with
  // its line and nothing changes.
  const auto wDepois = Linhas(cD100);
  EXPECT_EQ(Escrita(b + "--conta-d100 " + (wConta == "-" ? std::string() : wConta) + ":1120", s), 1) << s;
  EXPECT_NE(s.find("a empresa não tem plano de contas no período"), std::string::npos) << s;
  EXPECT_EQ(Linhas(cD100), wDepois);
  EXPECT_EQ(Escrita(b + "--natureza-base-credito :x", s), 2) << s;
  EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --tipo servicos-recebidos "
                    "--natureza-base-credito :3", s), 2) << s;
}

// The currency of company 1's imported notes (on credit) set to 220, twice: the other company's
// notes keep none. The deduction pairs find no row of INSS withheld among NF-e notes and change
// nothing. A development or an observation that is not registered refuses the run with its line. Bad values
// and these pairs on other kinds are a bad command line.
TEST_F(TrocaGlobalComando, MoedaDeducoesEEmpreendimentoDasEntradas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  Notas(FPasta / "dois", cOutra, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "dois").string()), s), 0) << s;
  const std::string cMoeda = "select BDCODEMP, BDNUMDOCINI, BDCONDPGTO, BDCODMOEDAS, BDCODEMPREENDIMENTO from "
                             "OKA_EMP_TMOVENT order by 1, 2";
  const std::string cLancamentos = "select BDCODEMP, BDDEBITO, BDCREDITO, cast(BDVALOR as numeric(18,2)) from "
                                   "QNAB_EMPRESAS_TLAN order by 1, 2, 3, 4";
  const auto wLancamentos = Linhas(cLancamentos);
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--moeda :220", s), 0) << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    EXPECT_EQ(Linhas(cMoeda), (std::vector<std::string>{"1|1|1|220|-", "1|2|1|220|-", "2|1|1|-|-", "2|2|1|-|-"}));
    EXPECT_EQ(Linhas(cLancamentos), wLancamentos);
    ConfereLivros("moeda");
  }
  EXPECT_EQ(Escrita(b + "--indicador-obra :1 --cno :123456789012 --tipo-servico-inss :7 --incidencia-cprb 2:0", s), 0)
      << s;
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTDED"), std::vector<std::string>{"0"});
  ConfereLivros("deduções");
  const auto wAntes = Linhas(cMoeda);
  EXPECT_EQ(Escrita(b + "--empreendimento :3", s), 1) << s;
  EXPECT_NE(s.find("Empreendimento 3 não cadastrado na empresa 1."), std::string::npos) << s;
  EXPECT_EQ(Linhas(cMoeda), wAntes);
  ConfereLivros("empreendimento");
  EXPECT_EQ(Escrita(b + "--observacao :21", s), 1) << s;
  EXPECT_NE(s.find("Observação 21 não cadastrada."), std::string::npos) << s;
  EXPECT_EQ(Linhas(cMoeda), wAntes);
  // The payment condition under its other name: asked first (no terminal: no), then with --sim the
  // notes of company 1 leave the installments; the other company's stay on credit.
  const std::string cParcelas = "select BDCODEMP, BDNUMDOCINI, BDCONDPGTO, (select count(*) from OKA_EMP_TMOVENTPAR p "
                                "where p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h "
                                "order by 1, 2";
  const auto wParcelas = Linhas(cParcelas);
  ASSERT_EQ(wParcelas.size(), 4u);
  EXPECT_NE(wParcelas[2], "2|1|1|0") << "as notas vêm com as parcelas";
  EXPECT_EQ(Escrita(b + "--condicao 1:0 < /dev/null", s), 1) << s;
  EXPECT_NE(s.find("Troca global não efetuada!"), std::string::npos) << s;
  EXPECT_EQ(Linhas(cParcelas), wParcelas);
  EXPECT_EQ(Escrita(b + "--condicao 1:0 --sim", s), 0) << s;
  EXPECT_EQ(Linhas(cParcelas), (std::vector<std::string>{"1|1|0|0", "1|2|0|0", wParcelas[2], wParcelas[3]}));
  ConfereLivros("condição");
  for (const char* a : {"--tipo entradas --condicao 1:0 --pagamento 1:0", "--tipo entradas --condicao 1:5",
                        "--tipo entradas --indicador-obra :x", "--tipo entradas --incidencia-cprb :12",
                        "--tipo entradas --moeda :US", "--tipo demais-documentos-aqui --indicador-obra :1",
                        "--tipo demais-documentos-aqui --empreendimento :3",
                        "--tipo demais-documentos-aqui --observacao :21"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(std::string("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ") + a, s), 2) << s;
  }
}

// An observation template registered by "importar cad-observacoes" and given to the items of the
// imported NF-e notes: each item gets it filled with its note's number and its own ICMS, IPI and ST
// amounts and accounting value, written as the books show them. The second run finds no item
// without an observation and changes nothing; the other company's notes keep theirs; the postings
// do not move.
TEST_F(TrocaGlobalComando, ObservacaoModeloPreenchidaComOsValoresDeCadaItem) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  Notas(FPasta / "um", cEmpresa, "5102");
  Notas(FPasta / "dois", cOutra, "5102");
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "um").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "dois").string()), s), 0) << s;
  const std::string wObs =
      GravaLinhas("obs.txt", {"M1,NF *NUMDOC* valor *VLRCONTAB* ICMS *BASEICMS*/*VLRICMS* IPI *VLRIPI* ST *VLRST* *ISSRET*,0"});
  ASSERT_EQ(Escrita("importar cad-observacoes --empresa 1 " + teste::EmAspasShell(wObs), s), 0) << s;
  const auto wCodigo = Linhas("select BDCODOBS from OKA_BASE_TOBSERVACAO where BDCODEMP = 1 and BDCODEXP = 'M1'");
  ASSERT_EQ(wCodigo.size(), 1u);
  // An amount of the item as the template writes it: "1230,00" -> "1.230,00".
  auto wReais = [](std::string v) {
    const size_t p = v.find(',');
    std::string wInteiro = v.substr(0, p), r;
    for (size_t i = 0; i < wInteiro.size(); ++i) {
      if (i > 0 && (wInteiro.size() - i) % 3 == 0) r += '.';
      r += wInteiro[i];
    }
    return r + "," + v.substr(p + 1);
  };
  const std::string cValores = "select h.BDNUMDOCINI, i.BDORDEM, cast(coalesce(i.BDVLRCONTAB, 0) as numeric(18,2)), "
                               "cast(coalesce(i.BDBASEICMS, 0) as numeric(18,2)), cast(coalesce(i.BDVLRICMS, 0) as "
                               "numeric(18,2)), "
                               "cast(coalesce(i.BDVLRIPI, 0) as numeric(18,2)), cast(coalesce(i.BDVLRST, 0) as "
                               "numeric(18,2)) from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on (h.BDCODEMP = "
                               "i.BDCODEMP and h.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = 1 order by 1, 2";
  std::vector<std::string> wEsperado;
  bool wTemST = false;
  for (const std::string& l : Linhas(cValores)) {
    std::vector<std::string> c;
    for (size_t a = 0, b; a <= l.size(); a = b + 1) {
      b = l.find('|', a);
      if (b == std::string::npos) b = l.size();
      c.push_back(l.substr(a, b - a));
    }
    ASSERT_EQ(c.size(), 7u) << l;
    wTemST = wTemST || c[6] != "0.00";
    wEsperado.push_back("1|" + c[0] + "|" + c[1] + "|" + wCodigo[0] + "|NF " + c[0] + " valor " + wReais(c[2]) +
                        " ICMS " + wReais(c[3]) + "/" + wReais(c[4]) + " IPI " + wReais(c[5]) + " ST " + wReais(c[6]) +
                        " *ISSRET*");
  }
  ASSERT_FALSE(wEsperado.empty());
  EXPECT_TRUE(wTemST) << "uma das notas tem ICMS-ST";
  const std::string cItens = "select i.BDCODEMP, h.BDNUMDOCINI, i.BDORDEM, i.BDCODOBS, i.BDOBSERVACAO from "
                             "OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on (h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = "
                             "i.BDCHAVE) order by 1, 2, 3";
  const auto wAntes = Linhas(cItens);
  ASSERT_EQ(wAntes.size(), 2 * wEsperado.size());
  for (size_t i = wEsperado.size(); i < wAntes.size(); ++i) wEsperado.push_back(wAntes[i]);
  const std::string cLancamentos = "select BDCODEMP, BDDEBITO, BDCREDITO, cast(BDVALOR as numeric(18,2)) from "
                                   "QNAB_EMPRESAS_TLAN order by 1, 2, 3, 4";
  const auto wLancamentos = Linhas(cLancamentos);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --observacao :" +
                          wCodigo[0],
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    EXPECT_EQ(Linhas(cItens), wEsperado);
    EXPECT_EQ(Linhas(cLancamentos), wLancamentos);
    ConfereLivros("observação-modelo");
  }
  // The imported items have no cost-centre line: only the filter without them reaches them.
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas ";
  EXPECT_EQ(Escrita(b + "--filtro-centro-custo com --observacao " + wCodigo[0] + ":", s), 0) << s;
  EXPECT_EQ(Linhas(cItens), wEsperado);
  EXPECT_EQ(Escrita(b + "--filtro-centro-custo sem --observacao " + wCodigo[0] + ":", s), 0) << s;
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTITENS where BDCODOBS is not null"), std::vector<std::string>{"0"});
  ConfereLivros("filtro de centro de custo");
  for (const char* a : {"--tipo entradas --filtro-centro-custo x1", "--tipo demais-documentos-aqui --filtro-centro-custo sem",
                        "--tipo reducao-z --filtro-centro-custo com"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(std::string("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ") + a, s), 2) << s;
  }
}

}  // namespace TrocaGlobalComandoTest_
}  // namespace escrita
