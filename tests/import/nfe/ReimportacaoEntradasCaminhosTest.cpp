// An incoming entry stored by one path and the same document imported again by another: the bulk
// import (staged in its session, written by the entries' manager or by the review without a screen)
// replaces the stored entry whichever path stored it (typed on the screen, imported and kept in
// memory, confirmed by the review, imported in bulk), leaving one entry with the corrected values,
// its postings and E115 values, and nothing of the former one; an import kept in memory that names
// the stored entry's key is refused with its message and changes nothing. The same document stored
// in another company (transferred there) stays as it was. Each pair runs twice; the ledger and
// orphan checks after every step.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasEnergiaTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ReimportacaoEntradasCaminhosTest_ {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;
using V = std::vector<std::string>;

struct TCaminhoReimportacao {
  const char* Nome;
  std::function<void(TCenarioLivros&, const TDocumentoCenario&)> Roda;
  bool E115 = true;  // the path gives the items their E115 values
};

// The paths that store the document the first time.
const TCaminhoReimportacao cPrimeiros[] = {
    {"saved on the screen", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.Grava(d); }, false},
    {"imported and kept in memory", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d); }},
    {"kept in memory, confirmed by the review",
     [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d, true); }},
    {"imported in bulk", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d); }},
    {"imported in bulk, confirmed by the review",
     [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d, false, true); }},
};
// The bulk paths that import the stored document again (recognised: it replaces the stored one).
const TCaminhoReimportacao cSubstitutos[] = {
    {"again in bulk", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d, true); }},
    {"again in bulk, confirmed by the review",
     [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d, true, true); }},
};
// The paths that keep the import in memory, naming the stored key as the new entry's.
const TCaminhoReimportacao cEmMemoria[] = {
    {"again kept in memory", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d); }},
    {"again in memory, confirmed by the review",
     [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d, true); }},
};

// The scenario's entry without apportionment lines (item 1 by SCP, books 8; item 2 in the
// company's, books 7), and its corrected note: item 1 of 1100.00.
TDocumentoCenario Original() {
  TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
  d.Itens[1].Rateio.clear();
  return d;
}
TDocumentoCenario Corrigido() {
  TDocumentoCenario d = Original();
  d.Itens[0].Valor = "1100";
  return d;
}

// Each stored entry of the company: key, number, per item its order and value, then the E115 values
// linked to its items (key, item, value), then how many of the company's E115 values no item owns.
V EntradasEmpresa(TConexaoBanco& prCon, int prEmp) {
  V r;
  const std::string E = std::to_string(prEmp);
  for (const auto& l : prCon.ConsultaSQL(
           "SELECT H.BDCHAVE, H.BDNUMDOCINI, I.BDORDEM, CAST(I.BDVLRCONTAB AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENT H "
           "LEFT JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE) WHERE "
           "H.BDCODEMP = " + E + " ORDER BY 1, 3"))
    r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" +
                l[3].AsCurrency().ToFixed(2, '.'));
  for (const auto& l : prCon.ConsultaSQL(
           "SELECT T.BDCHAVE, T.BDORDEM, CAST(A.BDVLRINFADI AS NUMERIC(18,2)) FROM TOL_OKA_EMP_TMOVENTE115 T JOIN "
           "OKA_EMP_TAJUICMSE115 A ON (A.BDCODEMP = T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115) WHERE "
           "T.BDCODEMP = " + E + " ORDER BY 1, 2"))
    r.push_back("E115 " + l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2, '.'));
  // E115 values of the company no line owns.
  r.push_back("soltos " + prCon
                              .ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = " + E +
                                        " AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVENTE115 T WHERE T.BDCODEMP = "
                                        "A.BDCODEMP AND T.BDORDEME115 = A.BDORDEME115)")
                              .AsString());
  return r;
}

// One database of the scenario per pair of paths.
class TBancoReimportacao {
public:
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  V Entradas(int prEmp) { return EntradasEmpresa(Con(), prEmp); }
  int64_t Encenados() {
    return Con()
        .ValorSQL("SELECT (SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP) + (SELECT COUNT(*) FROM "
                  "TMP_OKA_EMP_TMOVENTITENS_TEMP) + (SELECT COUNT(*) FROM TMP_TLANC_CONTABILIZACAO_TEMP) FROM "
                  "RDB$DATABASE")
        .AsInt64Def();
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    EXPECT_EQ(Encenados(), FEncenadosAntes);
  }

  // The scenario with the E115 action of the purchases (company 7 of Rio Grande do Sul under plan 5),
  // and the document stored first in the other company (saved on the screen in 7 and transferred,
// company 7 left without it).
  TCenarioLivros& Cenario() {
    FCenario.RegistraPlanoE115();
    TTextoSQL a("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
                "VALUES (5, 2, 1002, 23, ");
    a << TCenarioLivros::cNatureza << ", 'compra')";
    Con().ExecSQL(a.Texto());
    FCenario.Grava(Original());
    FCenario.Transfere(Original());
    // The transfer leaves its own session's rows staged: only the imports' are counted.
    FEncenadosAntes = Encenados();
    FOutra = Entradas(TCenarioLivros::cEmpresaDestino);
    FLancamentosOutra = Lancamentos(TCenarioLivros::cEmpresaDestino);
    EXPECT_EQ(FOutra.size(), 3u);
    EXPECT_FALSE(FLancamentosOutra.empty());
    EXPECT_EQ(Entradas(TCenarioLivros::cEmpresa), V{"soltos 0"});
    return FCenario;
  }
  // The postings of one company's books (the company, or its SCP for company 7).
  V Lancamentos(int prEmp) {
    V r;
    for (const std::string& l : FCenario.Lancamentos()) {
      const int wLivros = std::stoi(l.substr(0, l.find(' ')));
      const bool wDaEmpresa = prEmp == TCenarioLivros::cEmpresa
                                  ? wLivros == TCenarioLivros::cEmpresa || wLivros == TCenarioLivros::cEmpresaSCP
                                  : wLivros == prEmp;
      if (wDaEmpresa) r.push_back(l);
    }
    return r;
  }
  // The other company's entry and postings as they were.
  void OutraIntacta() {
    EXPECT_EQ(Entradas(TCenarioLivros::cEmpresaDestino), FOutra);
    EXPECT_EQ(Lancamentos(TCenarioLivros::cEmpresaDestino), FLancamentosOutra);
  }

private:
  teste::TBancoTeste FBanco;
  TCenarioLivros FCenario{FBanco.Conexao()};
  V FOutra, FLancamentosOutra;
  int64_t FEncenadosAntes = 0;
};

const V cOriginalSemE115 = {"15|4711|1|1000.00", "15|4711|2|500.00", "soltos 0"};
const V cOriginal = {"15|4711|1|1000.00", "15|4711|2|500.00", "E115 15|1|1000.00", "E115 15|2|500.00", "soltos 0"};
const V cCorrigido = {"15|4711|1|1100.00", "15|4711|2|500.00", "E115 15|1|1100.00", "E115 15|2|500.00", "soltos 0"};
const V cLancamentosOriginal = {"7 1101 2101 500.00", "8 1101 2101 1000.00"};
const V cLancamentosCorrigido = {"7 1101 2101 500.00", "8 1101 2101 1100.00"};

}  // namespace ReimportacaoEntradasCaminhosTest_

using namespace ReimportacaoEntradasCaminhosTest_;

// Stored by each path, then imported again in bulk with its corrected value, twice: one entry under
// its key with the corrected items, E115 values and postings, none of the former, nothing staged, no
// message; the other company's copy untouched.
TEST(ReimportacaoEntradas, ABulkImportReplacesTheEntryWhicheverPathStoredIt) {
  for (const TCaminhoReimportacao& p : cPrimeiros)
    for (const TCaminhoReimportacao& s : cSubstitutos) {
      SCOPED_TRACE(std::string(p.Nome) + ", then " + s.Nome);
      TBancoReimportacao b;
      TCenarioLivros& c = b.Cenario();
      p.Roda(c, Original());
      for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
      EXPECT_EQ(b.Entradas(TCenarioLivros::cEmpresa), p.E115 ? cOriginal : cOriginalSemE115);
      EXPECT_EQ(b.Lancamentos(TCenarioLivros::cEmpresa), cLancamentosOriginal);
      b.Confere();
      for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE(wVez);
        s.Roda(c, Corrigido());
        for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
        EXPECT_EQ(b.Entradas(TCenarioLivros::cEmpresa), cCorrigido);
        EXPECT_EQ(b.Lancamentos(TCenarioLivros::cEmpresa), cLancamentosCorrigido);
        b.OutraIntacta();
        b.Confere();
      }
    }
}

// Stored by each path, then imported again and kept in memory under the stored entry's key, twice:
// refused with the reason, never thrown out of the confirmation; the stored entry, its E115 values and
// postings as they were; the other company's copy untouched.
TEST(ReimportacaoEntradas, AnImportKeptInMemoryUnderAStoredKeyIsRefusedAndChangesNothing) {
  for (const TCaminhoReimportacao& p : cPrimeiros)
    for (const TCaminhoReimportacao& s : cEmMemoria) {
      SCOPED_TRACE(std::string(p.Nome) + ", then " + s.Nome);
      TBancoReimportacao b;
      TCenarioLivros& c = b.Cenario();
      p.Roda(c, Original());
      for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
      for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE(wVez);
        EXPECT_NO_THROW(s.Roda(c, Corrigido()));
        EXPECT_FALSE(c.Mensagens().empty());
        if (!c.Mensagens().empty()) {
          EXPECT_NE(c.Mensagens().front().find("Registro duplicado na tabela OKA_EMP_TMOVENT"), std::string::npos)
            << c.Mensagens().front();
        }
        EXPECT_EQ(b.Entradas(TCenarioLivros::cEmpresa), p.E115 ? cOriginal : cOriginalSemE115);
        EXPECT_EQ(b.Lancamentos(TCenarioLivros::cEmpresa), cLancamentosOriginal);
        b.OutraIntacta();
        b.Confere();
      }
    }
}

// The NF-e of the scenario's entry: a purchase of model 55 from a supplier of São Paulo to the
// scenario's company, its two items of 1100.00 and 500.00 (the corrected note).
namespace ReimportacaoEntradasCaminhosTest_ {

const char* const cFornecedorNFe = "12345678000438";

std::string NotaDoDocumento(const std::string& prChave) {
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  for (const char* v : {"1100.00", "500.00"}) {
    ++n;
    wDet += "<det nItem=\"" + std::to_string(n) + "\"><prod><cProd>P" + std::to_string(n) + "</cProd><xProd>Produto " +
            std::to_string(n) + "</xProd><NCM>22021000</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + v +
            "</vProd></prod><imposto></imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + prChave + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>4711</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><dhSaiEnt>2024-03-05T10:00:00-03:00"
         "</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", cFornecedorNFe) + parte("dest", "enderDest", teste::cCNPJCenarioNFe) + wDet +
         "<total><ICMSTot><vNF>1600.00</vNF></ICMSTot></total></infNFe></NFe><protNFe><infProt><chNFe>" + prChave +
         "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class ReimportacaoEntradasNFe : public teste::TCenarioNFeTeste, public ::testing::WithParamInterface<size_t> {};

}  // namespace ReimportacaoEntradasCaminhosTest_

// The entry stored by each path of the scenario with its access key, then its NF-e imported by the
// unattended run that stages the entries, twice: the run refuses the note already stored, saying so
// (by the check the run keeping its notes in memory makes too, before either stages anything), and
// the stored entry stays as it was, alone, with its postings; ledger and orphan checks.
TEST_P(ReimportacaoEntradasNFe, TheNFeOfAStoredEntryIsRefusedByTheStagedRunWhicheverPathStoredIt) {
  const std::string k = teste::ChaveModelo(cFornecedorNFe, "55", 4711);
  TDocumentoCenario d = Original();
  d.Modelo = 55;
  d.ChaveNFe = k;
  {
    const TCaminhoReimportacao& wPrimeiro = cPrimeiros[GetParam()];
    SCOPED_TRACE(wPrimeiro.Nome);
    wPrimeiro.Roda(*FCenario, d);
    for (const auto& m : FCenario->Mensagens()) ADD_FAILURE() << m;
    const V wGuardada = EntradasEmpresa(Con(), TCenarioLivros::cEmpresa);
    EXPECT_EQ(wGuardada.size(), 3u);
    for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE(wVez);
        TImportacaoPadraoYK* f = nullptr;
        {
          teste::TExecucaoDesassistida wDesassistida;
          f = &ImportaNFe(TCenarioLivros::cEmpresa, {NotaDoDocumento(k)});
        }
        auto* i = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(i->GetEntradasNaSessao());
        bool wDisse = false;
        for (const auto& m : i->GetInconsistenciasKVT()->Itens())
          wDisse = wDisse || m.FMensagem.find("já lançada nas entradas da empresa") != std::string::npos;
        EXPECT_TRUE(wDisse);
        EXPECT_EQ(EntradasEmpresa(Con(), TCenarioLivros::cEmpresa), wGuardada);
        EXPECT_EQ(FCenario->Lancamentos(), cLancamentosOriginal);
        EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP").AsInt64Def(), 0);
        EXPECT_TRUE(teste::LivrosConferem(Con()));
        const auto o = teste::OrfaosDocumentos(Con());
        EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
      }
  }
}

// One database per path that stores the entry first.
INSTANTIATE_TEST_SUITE_P(CadaCaminho, ReimportacaoEntradasNFe, ::testing::Range<size_t>(0, std::size(cPrimeiros)));

namespace ReimportacaoEntradasCaminhosTest_ {

// An entry typed on the screen without its access key (as one read from a Sintegra file is kept):
// the model, series, number and participant it was typed with.
struct TSemChave {
  const char* Nome;
  const char* Serie;
  const char* Numero;
  bool DoEmitente;  // its participant is the NF-e's issuer (else another participant)
  bool Recusada;    // the NF-e is the stored entry
};
const TSemChave cSemChave[] = {
    {"the same model, series, number and issuer", "1", "4711", true, true},
    {"another number", "1", "4712", true, false},
    {"another series", "2", "4711", true, false},
    {"another participant", "1", "4711", false, false},
};

class ReimportacaoEntradasSemChave : public teste::TCenarioNFeTeste, public ::testing::WithParamInterface<size_t> {};

}  // namespace ReimportacaoEntradasCaminhosTest_

// The entry stored on the screen without its access key, then the NF-e imported twice by the
// unattended run that stages the entries: the note of that model, series, number and issuer is
// refused as stored, saying so, and the stored entry stays alone; any other is imported once, the
// second run refusing it by its key. Ledger and orphan checks after each run.
TEST_P(ReimportacaoEntradasSemChave, TheNFeOfAnEntryStoredWithoutItsKeyIsToldByItsNumberAndIssuer) {
  const TSemChave& c = cSemChave[GetParam()];
  SCOPED_TRACE(c.Nome);
  // The issuer registered as the participant screen registers it, with its dated row.
  const int wEmitente = 46;
  SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Parte 12345678000438', "
      "'12.345.678/0004-38')");
  SQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (46, 202401, "
      "'Parte 12345678000438', '12.345.678/0004-38')");
  TDocumentoCenario d = Original();
  d.Modelo = 55;
  d.Serie = c.Serie;
  d.Numero = c.Numero;
  d.Participante = c.DoEmitente ? wEmitente : TCenarioLivros::cParticipante;
  FCenario->Grava(d);
  for (const auto& m : FCenario->Mensagens()) ADD_FAILURE() << m;
  const V wGuardada = EntradasEmpresa(Con(), TCenarioLivros::cEmpresa);
  ASSERT_EQ(wGuardada.size(), 3u);
  const std::string k = teste::ChaveModelo(cFornecedorNFe, "55", 4711);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TImportacaoPadraoYK* f = nullptr;
    {
      teste::TExecucaoDesassistida wDesassistida;
      f = &ImportaNFe(TCenarioLivros::cEmpresa, {NotaDoDocumento(k)});
    }
    auto* i = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
    ASSERT_NE(i, nullptr);
    bool wDisse = false;
    for (const auto& m : i->GetInconsistenciasKVT()->Itens())
      wDisse = wDisse || m.FMensagem.find("já lançada nas entradas da empresa") != std::string::npos;
    // Refused: the stored entry; else the first run imports the note and the second finds it by key.
    EXPECT_EQ(wDisse, c.Recusada || wVez == 2);
    const V wAgora = EntradasEmpresa(Con(), TCenarioLivros::cEmpresa);
    if (c.Recusada) {
      EXPECT_EQ(wAgora, wGuardada);
    } else {
      // The stored entry's two items, the note's one (its two lines of one nature) and the E115 count line.
      EXPECT_EQ(wAgora.size(), 4u);
      EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " +
                               std::to_string(TCenarioLivros::cEmpresa) + " AND BDCHAVENFE = '" + k + "'")
                    .AsInt64Def(),
                1);
    }
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP").AsInt64Def(), 0);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

INSTANTIATE_TEST_SUITE_P(CadaNota, ReimportacaoEntradasSemChave, ::testing::Range<size_t>(0, std::size(cSemChave)));
