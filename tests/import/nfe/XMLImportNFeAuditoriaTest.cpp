// NF-e line values and review hand-off as the host runs the import (the facade over the files, the
// review confirming), read back from the stored tables: the note's freight taken by the last line
// only when the lines fall short of it, the lines' FCP kept as read, the Santa Catarina benefit of
// reason 9 leaving no rebate on its line, a run of cancellations only handed to the review. Each
// again (nothing new) and for another company; ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace XMLImportNFeAuditoriaTest_ {

const char* const cEmpresaAud = "11222333000181";  // company 1
const char* const cOutraAud = "44555666000262";    // company 2
const char* const cFornecedorAud = "12345678000438";

std::string ChaveAud(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// One product of a note: code, value, elements inside prod, the ICMS group.
struct TProdutoAud {
  const char* Codigo;
  const char* Valor;
  std::string Prod = {};
  std::string ICMS = "<ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00>";
  const char* CFOP = "5102";
  std::string Imposto = {};  // further groups of the line's taxes ("" for none); no ICMS group when ICMS is ""
};

// A note of prEmit to prDest (both in SP) with its products and the totals' extra elements.
struct TNotaAud {
  std::string Emit, Dest;
  int Numero = 0;
  std::vector<TProdutoAud> Produtos;
  std::string Totais = {};  // elements of ICMSTot before vNF
};

std::string XMLAud(const TNotaAud& n) {
  const std::string k = ChaveAud(n.Emit, n.Numero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Cidade</xMun><UF>SP</UF>"
           "<CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int i = 0;
  double wTotal = 0;
  for (const TProdutoAud& p : n.Produtos) {
    wDet += "<det nItem=\"" + std::to_string(++i) + "\"><prod><cProd>" + p.Codigo + "</cProd><xProd>Produto " + p.Codigo +
            "</xProd><NCM>22021000</NCM><CFOP>" + p.CFOP + "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + p.Valor +
            "</vProd>" + p.Prod + "</prod><imposto>" + (p.ICMS.empty() ? std::string() : "<ICMS>" + p.ICMS + "</ICMS>") +
            p.Imposto + "</imposto></det>";
    wTotal += std::stod(p.Valor);
  }
  char wVNF[32];
  snprintf(wVNF, sizeof wVNF, "%.2f", wTotal);
  char wMetade[32];
  snprintf(wMetade, sizeof wMetade, "%.2f", wTotal / 2);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(n.Numero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1"
         "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", n.Emit) + parte("dest", "enderDest", n.Dest) + wDet + "<total><ICMSTot>" + n.Totais +
         "<vNF>" + wVNF + "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
         "<cobr><fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>" + wMetade + "</vDup></dup>"
         "<dup><nDup>002</nDup><dVenc>2024-05-05</dVenc><vDup>" + wMetade + "</vDup></dup></cobr>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// A cancellation event of the key, registered by the portal.
std::string CancelamentoAud(const std::string& prChave) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<evento><infEvento><chNFe>" + prChave + "</chNFe><dhEvento>2024-03-20T09:00:00-03:00</dhEvento><tpEvento>110111"
         "</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat></infEvento></retEvento></procEventoNFe>";
}

class XMLImportNFeAuditoria : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeauditXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', "
        "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 3550308)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresaAud}, std::pair{2, cOutraAud}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj +
          "', 3550308, (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  void Estado(int prEmp, const char* prUF) {
    SQL(std::string("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '") + prUF +
        "') WHERE BDCODEMP = " + std::to_string(prEmp));
  }

  // One unattended run of the facade for the company over the files, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, bool prTela = false) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = prTela;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  std::vector<std::string> Linhas(const std::string& prSelect) { return teste::LinhasRegistros(FBanco.Conexao(), prSelect); }
  // The stored product lines of a company's side, in order, with the columns asked.
  std::vector<std::string> Produtos(int prEmp, bool prSaida, const std::string& prColunas) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, p.BDORDEMPRO, " + prColunas + " from OKA_EMP_TMOVPRO" + s +
                  " p join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where "
                  "p.BDCODEMP = " + std::to_string(prEmp) + " order by h.BDNUMDOCINI, p.BDORDEM, p.BDORDEMPRO");
  }
};

std::string ComFrete(const char* prFrete) { return std::string("<vFrete>") + prFrete + "</vFrete>"; }
std::string ICMS00FCP(const char* prFCP) {
  return std::string("<ICMS00><orig>0</orig><CST>00</CST><vBC>10.00</vBC><pICMS>18.00</pICMS><vICMS>1.80</vICMS>"
                     "<pFCP>2.00</pFCP><vFCP>") + prFCP + "</vFCP></ICMS00>";
}

}  // namespace XMLImportNFeAuditoriaTest_

using namespace XMLImportNFeAuditoriaTest_;

// The note's freight: lines of 3.33 under a note freight of 10.00 leave the last line 3.34; under a
// note freight of 9.99 they stay 3.33 each. The lines' FCP is kept as read whatever the note's FCP
// total says (only freight, FCP-ST and insurance take the last line's difference). Entries and
// exits alike; again nothing new; another company the same values.
TEST_F(XMLImportNFeAuditoria, TheLastLineTakesOnlyTheFreightTheOthersLeaveAndTheFCPIsNeverAdjusted) {
  auto Nota = [](const std::string& prEmit, const std::string& prDest, int prNumero, const char* prFreteNota,
                 const char* prFCPNota) {
    TNotaAud n{prEmit, prDest, prNumero, {}, std::string("<vFCP>") + prFCPNota + "</vFCP>" + ComFrete(prFreteNota)};
    for (const char* c : {"A1", "B2", "C3"}) n.Produtos.push_back({c, "10.00", ComFrete("3.33"), ICMS00FCP("0.20")});
    return XMLAud(n);
  };
  const struct {
    const char* Caso;
    const char* Frete;
    const char* FCP;
    std::vector<std::string> Linhas;  // order|freight|FCP
  } cCasos[] = {
      {"freight short by a cent", "10.00", "0.60", {"1|3,33|0,2", "2|3,33|0,2", "3|3,34|0,2"}},
      {"freight matched", "9.99", "0.60", {"1|3,33|0,2", "2|3,33|0,2", "3|3,33|0,2"}},
      {"FCP total off by a cent", "9.99", "0.61", {"1|3,33|0,2", "2|3,33|0,2", "3|3,33|0,2"}},
  };
  int wNumero = 100;
  for (const auto& c : cCasos) {
    ++wNumero;
    for (const bool wSaida : {false, true})
      for (const int wEmp : {1, 2}) {
        const std::string wCNPJ = wEmp == 1 ? cEmpresaAud : cOutraAud;
        const std::string wNota = wSaida ? Nota(wCNPJ, cFornecedorAud, wNumero, c.Frete, c.FCP)
                                         : Nota(cFornecedorAud, wCNPJ, wNumero, c.Frete, c.FCP);
        for (int wVez = 1; wVez <= 2; ++wVez) {
          Importa(wEmp, {wNota});
          std::vector<std::string> wEsperado;
          for (const auto& l : c.Linhas) wEsperado.push_back(std::to_string(wNumero) + "|" + l);
          std::vector<std::string> wLidas;
          for (const auto& l : Produtos(wEmp, wSaida, "p.BDVLRFRETE, p.BDVLRFCP"))
            if (l.rfind(std::to_string(wNumero) + "|", 0) == 0) wLidas.push_back(l);
          EXPECT_EQ(wLidas, wEsperado) << c.Caso << (wSaida ? " exit" : " entry") << " company " << wEmp << " run " << wVez;
        }
      }
  }
}

// Santa Catarina: a line relieved for reason 9 with a benefit code of the table keeps no rebate of
// its relieved ICMS; the same line without the code, of another reason, or for a company of another
// state keeps the relieved value as its rebate. Again nothing new; both sides of a company in SC.
TEST_F(XMLImportNFeAuditoria, ASantaCatarinaLineOfReasonNineWithABenefitCodeKeepsNoRebate) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO, BDDATAINIVAL) VALUES "
      "(90601, 'SC850001', 'Benefício de teste SC', '2019-01-01')");
  Estado(1, "SC");
  auto ICMS40 = [](const char* prMotivo) {
    return std::string("<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>5.00</vICMSDeson><motDesICMS>") + prMotivo +
           "</motDesICMS></ICMS40>";
  };
  auto Nota = [&](const std::string& prEmit, const std::string& prDest, int prNumero) {
    return XMLAud({prEmit, prDest, prNumero,
                   {{"A1", "100.00", "<cBenef>SC850001</cBenef>", ICMS40("9")},
                    {"B2", "100.00", "", ICMS40("9")},
                    {"C3", "100.00", "<cBenef>SC850001</cBenef>", ICMS40("7")}}});
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Importa(1, {Nota(cFornecedorAud, cEmpresaAud, 201), Nota(cEmpresaAud, cFornecedorAud, 202)});
    Importa(2, {Nota(cFornecedorAud, cOutraAud, 203)});
    for (const bool wSaida : {false, true}) {
      const std::string n = wSaida ? "202" : "201";
      EXPECT_EQ(Produtos(1, wSaida, "p.BDVLRABATNT"),
                (std::vector<std::string>{n + "|1|0", n + "|2|5", n + "|3|5"}))
          << (wSaida ? "exit" : "entry") << " run " << wVez;
    }
    // Company 2 is in SP: the code is not its state's, the rebate stays.
    EXPECT_EQ(Produtos(2, false, "p.BDVLRABATNT"), (std::vector<std::string>{"203|1|5", "203|2|5", "203|3|5"}))
        << "run " << wVez;
  }
}

// A run of cancellations of stored entries only has something for the review: the participants and
// the cancelled entries are handed to it, and the confirm cancels each stored entry once, with
// every installment gone; another company's entry of the same number stays. Again: nothing more.
TEST_F(XMLImportNFeAuditoria, ARunOfCancellationsOnlyGoesToTheReviewAndCancelsEachStoredEntryOnce) {
  const TNotaAud a{cFornecedorAud, cEmpresaAud, 301, {{"A1", "40.00"}}};
  const TNotaAud b{cFornecedorAud, cEmpresaAud, 302, {{"B2", "60.00"}}};
  Importa(1, {XMLAud(a), XMLAud(b)});
  Importa(2, {XMLAud({cFornecedorAud, cOutraAud, 301, {{"A1", "40.00"}}})});
  const std::string cParcelas = "select h.BDCODEMP, h.BDNUMDOCINI, h.BDCODSITNF, (select count(*) from OKA_EMP_TMOVENTPAR "
                                "x where x.BDCODEMP = h.BDCODEMP and x.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h order "
                                "by 1, 2";
  ASSERT_EQ(Linhas(cParcelas), (std::vector<std::string>{"1|301|0|2", "1|302|0|2", "2|301|0|2"}));
  const std::vector<std::string> wEventos = {CancelamentoAud(ChaveAud(cFornecedorAud, 301)),
                                             CancelamentoAud(ChaveAud(cFornecedorAud, 302))};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    // With the host's screen: the review is opened with the participants and the cancelled entries.
    std::vector<TPedidoTela> wPedidos;
    TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
    TXMLImportNFe* i = Importa(1, wEventos, true);
    ASSERT_NE(i, nullptr);
    if (wVez == 2) {
      // Already cancelled: whatever the run stages, nothing changes.
      EXPECT_EQ(Linhas(cParcelas), (std::vector<std::string>{"1|301|2|0", "1|302|2|0", "2|301|0|2"}));
      continue;
    }
    ASSERT_EQ(wPedidos.size(), 1u) << wVez;
    const auto& l = wPedidos[0].FListaDAO;
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], i->TerceiroDAO);
    // The exits' session is always listed (the review reads it), and the units manager, which holds
    // the stored units it read; no entry and no product.
    auto Eh = [](TComponent* d, TComponent* e) { return d == e; };
    EXPECT_EQ(std::count(l.begin(), l.end(), static_cast<TComponent*>(i->LancamentoEntradaCancDAO)), 1);
    for (TComponent* d : l)
      EXPECT_TRUE(Eh(d, i->TerceiroDAO) || Eh(d, i->LancamentoEntradaCancDAO) || Eh(d, i->LancamentoSaidaDAO) ||
                  Eh(d, i->UnidadeMedidaDAO))
          << (Eh(d, i->ProdutoDAO) ? "products" : "another");
    EXPECT_EQ(std::count(l.begin(), l.end(), static_cast<TComponent*>(i->LancamentoEntradaDAO)), 0);
    EXPECT_EQ(i->LancamentoEntradaCancDAO->RecordCount(), 2);
    EXPECT_TRUE(i->ExisteRegistroParaImportar());
    // Not confirmed: nothing cancelled yet.
    EXPECT_EQ(Linhas(cParcelas), (std::vector<std::string>{"1|301|0|2", "1|302|0|2", "2|301|0|2"}));
    // The host's headless confirm.
    std::vector<std::string> wLinhas;
    TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhas));
    Importa(1, wEventos, true);
    EXPECT_EQ(Linhas(cParcelas), (std::vector<std::string>{"1|301|2|0", "1|302|2|0", "2|301|0|2"})) << wVez;
  }
}

// A cancellation the database refuses to stage for the server step stops the run with the
// database's own message: the stored exit is not cancelled, nothing of the run is stored, no staged
// row is left. The same files once the database takes them cancel the exit, once.
TEST_F(XMLImportNFeAuditoria, ACancellationTheDatabaseRefusesStopsTheRunWithItsMessage) {
  const TNotaAud wSaida{cEmpresaAud, cFornecedorAud, 401, {{"A1", "40.00"}}};
  Importa(1, {XMLAud(wSaida)});
  const std::string cSaidas = "select BDCODEMP, BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI order by 1, 2";
  ASSERT_EQ(Linhas(cSaidas), std::vector<std::string>{"1|401|0"});
  SQL("CREATE EXCEPTION E_AUDITORIA_RECUSA 'Linha recusada pelo banco de teste'");
  SQL("CREATE TRIGGER T_AUDITORIA_RECUSA FOR TMP_OKA_EMP_TCANC_INUT_TEMP BEFORE INSERT AS BEGIN "
      "EXCEPTION E_AUDITORIA_RECUSA; END");
  const std::vector<std::string> wArquivos = {XMLAud({cFornecedorAud, cEmpresaAud, 402, {{"B2", "60.00"}}}),
                                              CancelamentoAud(ChaveAud(cEmpresaAud, 401))};
  auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
  f->FCodEmp = 1;
  f->FTipoImportacaoAutomatica = tiaTrovo;
  f->FChamarTreeview = false;
  for (const auto& t : wArquivos) {
    const auto p = FPasta / ("r" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << t;
    f->FDiretorioArquivos.push_back({p.string(), nullptr});
  }
  std::string wErro;
  bool wOk = false;
  try {
    wOk = f->IniciaProcesso();
  } catch (const std::exception& e) {
    wErro = e.what();
  }
  std::string wMensagens = wErro;
  if (auto* i = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado()))
    for (const auto& it : i->GetInconsistenciasKVT()->Itens()) wMensagens += "\n" + it.FMensagem;
  FFachada.reset(f);
  EXPECT_FALSE(wOk && wErro.empty()) << wMensagens;
  EXPECT_NE(wMensagens.find("Linha recusada pelo banco de teste"), std::string::npos) << wMensagens;
  EXPECT_EQ(Linhas(cSaidas), std::vector<std::string>{"1|401|0"});
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENT"), std::vector<std::string>{"0"});
  for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TCANC_INUT_TEMP"})
    EXPECT_EQ(Linhas(std::string("select count(*) from ") + t), std::vector<std::string>{"0"}) << t;
  teste::ConfereLivrosRegistros(FBanco.Conexao());
  // The database takes them now.
  SQL("DROP TRIGGER T_AUDITORIA_RECUSA");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Importa(1, wArquivos);
    EXPECT_EQ(Linhas(cSaidas), std::vector<std::string>{"1|401|2"}) << wVez;
    EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVENT"), std::vector<std::string>{"402"}) << wVez;
  }
}

// A note whose protocol says cancelled (101) while the company holds it stored as authorised: it is
// not imported again; its stored entry becomes the run's one cancelled entry and the confirm
// cancels it with its installments gone. Another company's stored copy stays; again: nothing more.
TEST_F(XMLImportNFeAuditoria, ACancelledProtocolOfAStoredEntryCancelsItAndImportsNothing) {
  const TNotaAud n{cFornecedorAud, cEmpresaAud, 501, {{"A1", "80.00"}}};
  const TNotaAud n2{cFornecedorAud, cOutraAud, 501, {{"A1", "80.00"}}};
  Importa(1, {XMLAud(n)});
  Importa(2, {XMLAud(n2)});
  const std::string cEntradas = "select h.BDCODEMP, h.BDNUMDOCINI, h.BDCODSITNF, h.BDCHAVENFE, (select count(*) from "
                                "OKA_EMP_TMOVENTPAR x where x.BDCODEMP = h.BDCODEMP and x.BDCHAVE = h.BDCHAVE) from "
                                "OKA_EMP_TMOVENT h order by 1, 2";
  const std::string k = ChaveAud(cFornecedorAud, 501);
  ASSERT_EQ(Linhas(cEntradas), (std::vector<std::string>{"1|501|0|" + k + "|2", "2|501|0|" + k + "|2"}));
  auto Cancelada = [](std::string w) {
    const std::string a = "<cStat>100</cStat>";
    return w.replace(w.find(a), a.size(), "<cStat>101</cStat>");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TXMLImportNFe* i = Importa(1, {Cancelada(XMLAud(n))});
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 0) << wVez;
    EXPECT_EQ(Linhas(cEntradas), (std::vector<std::string>{"1|501|2|" + k + "|0", "2|501|0|" + k + "|2"})) << wVez;
  }
}

// A conjugated note (a goods line and a service line with its ISSQN) given twice in the same run,
// issued by the company and received from a supplier: each side stores one goods document with
// both item lines, one service entry with one service item, and one link between them. A second
// run adds nothing; a later run's new notes and another company's are each linked to their own
// (the exits' links used to keep the provisional keys of the session and name another run's exit).
TEST_F(XMLImportNFeAuditoria, AConjugatedNoteGivenTwiceInARunStoresOneServiceItem) {
  const std::string cISS = "<ISSQN><vBC>50.00</vBC><vAliq>5.00</vAliq><vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG>"
                           "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>";
  auto Conjugada = [&](const std::string& prEmit, const std::string& prDest, int prNumero) {
    TNotaAud n{prEmit, prDest, prNumero, {{"A1", "100.00"}}};
    TProdutoAud s{"S1", "50.00", "", ""};
    s.CFOP = "5933";
    s.Imposto = cISS;
    n.Produtos.push_back(s);
    return XMLAud(n);
  };
  // Service entries and their items; each link as goods number|service number; the goods documents
  // with their item lines.
  auto Servicos = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r = Linhas(
        "select s.BDNUMDOCINI, s.BDTIPLAN, i.BDCODNAT, i.BDVLRCONTAB, i.BDVLRISSSER from OKA_EMP_TMOVSER s join "
        "OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " + e +
        " order by 1, 2, 3");
    for (const char* l : {"SAI", "ENT"})
      for (const auto& x : Linhas(std::string("select '") + l + "', h.BDNUMDOCINI, s.BDNUMDOCINI from TOL_OKA_EMP_TMOV" + l +
                                  "_SER v left join OKA_EMP_TMOV" + l + " h on h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = "
                                  "v.BDCHAVE" + l + " left join OKA_EMP_TMOVSER s on s.BDCODEMP = v.BDCODEMP and "
                                  "s.BDCHAVE = v.BDCHAVESER where v.BDCODEMP = " + e + " order by 2, 3"))
        r.push_back(x);
    for (const auto& x : Linhas("select 'SAI', h.BDNUMDOCINI, (select count(*) from OKA_EMP_TMOVSAIITENS i where "
                                "i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVSAI h where "
                                "h.BDCODEMP = " + e + " union all select 'ENT', h.BDNUMDOCINI, (select count(*) from "
                                "OKA_EMP_TMOVENTITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) from "
                                "OKA_EMP_TMOVENT h where h.BDCODEMP = " + e + " order by 1, 2"))
      r.push_back("doc " + x);
    return r;
  };
  const std::string wSaida = Conjugada(cEmpresaAud, cFornecedorAud, 601), wEntrada = Conjugada(cFornecedorAud, cEmpresaAud, 602);
  std::vector<std::string> wEsperado = {"601|0|5933000|50|2,5", "602|1|1933000|50|2,5", "SAI|601|601", "ENT|602|602",
                                        "doc ENT|602|2", "doc SAI|601|2"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Importa(1, {wSaida, wEntrada, wSaida, wEntrada});
    EXPECT_EQ(Servicos(1), wEsperado) << wVez;
  }
  // A later run with new conjugated notes: each exit and entry linked to its own service entry.
  Importa(1, {Conjugada(cEmpresaAud, cFornecedorAud, 603), Conjugada(cFornecedorAud, cEmpresaAud, 604),
              Conjugada(cEmpresaAud, cFornecedorAud, 605)});
  wEsperado = {"601|0|5933000|50|2,5", "602|1|1933000|50|2,5", "603|0|5933000|50|2,5", "604|1|1933000|50|2,5",
               "605|0|5933000|50|2,5", "SAI|601|601", "SAI|603|603", "SAI|605|605", "ENT|602|602", "ENT|604|604",
               "doc ENT|602|2", "doc ENT|604|2", "doc SAI|601|2", "doc SAI|603|2", "doc SAI|605|2"};
  EXPECT_EQ(Servicos(1), wEsperado);
  // Another company, its first run after company 1's.
  Importa(2, {Conjugada(cOutraAud, cFornecedorAud, 601), Conjugada(cOutraAud, cFornecedorAud, 601)});
  EXPECT_EQ(Servicos(2), (std::vector<std::string>{"601|0|5933000|50|2,5", "SAI|601|601", "doc SAI|601|2"}));
  EXPECT_EQ(Servicos(1), wEsperado);
}

// The orphan check of the tests knows the links between a goods document and its service entry:
// after conjugated notes of both sides in two companies it finds none; a link naming a document
// that is not there (as the links that kept a run's provisional keys did; a document deleted takes
// its links with it) is an orphan of that document's header, told for the company it belongs to.
TEST_F(XMLImportNFeAuditoria, TheOrphanCheckTellsALinkWhoseGoodsDocumentOrServiceIsGone) {
  const std::string cISS = "<ISSQN><vBC>50.00</vBC><vAliq>5.00</vAliq><vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG>"
                           "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>";
  auto Conjugada = [&](const std::string& prEmit, const std::string& prDest, int prNumero) {
    TNotaAud n{prEmit, prDest, prNumero, {{"A1", "100.00"}}};
    TProdutoAud s{"S1", "50.00", "", ""};
    s.CFOP = "5933";
    s.Imposto = cISS;
    n.Produtos.push_back(s);
    return XMLAud(n);
  };
  Importa(1, {Conjugada(cEmpresaAud, cFornecedorAud, 701), Conjugada(cFornecedorAud, cEmpresaAud, 702)});
  Importa(2, {Conjugada(cOutraAud, cFornecedorAud, 711)});
  ASSERT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVSAI_SER").AsInt64Def(), 2);
  ASSERT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVENT_SER").AsInt64Def(), 1);
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  // A link pointed at a document that is not there (a damage, undone after each case).
  const struct {
    const char* Nome;
    std::vector<std::string> Dano;
    std::string Esperado;   // told for company 1
    std::string Esperado2;  // told for company 2
  } cCasos[] = {
      {"exit of company 1", {"update TOL_OKA_EMP_TMOVSAI_SER set BDCHAVESAI = BDCHAVESAI + 100000 where BDCODEMP = 1"},
       "TOL_OKA_EMP_TMOVSAI_SER (pai OKA_EMP_TMOVSAI): 1 linha(s)\n", ""},
      {"entry of company 1", {"update TOL_OKA_EMP_TMOVENT_SER set BDCHAVEENT = BDCHAVEENT + 100000 where BDCODEMP = 1"},
       "TOL_OKA_EMP_TMOVENT_SER (pai OKA_EMP_TMOVENT): 1 linha(s)\n", ""},
      {"service entries of company 1",
       {"update TOL_OKA_EMP_TMOVSAI_SER set BDCHAVESER = BDCHAVESER + 100000 where BDCODEMP = 1",
        "update TOL_OKA_EMP_TMOVENT_SER set BDCHAVESER = BDCHAVESER + 100000 where BDCODEMP = 1"},
       "TOL_OKA_EMP_TMOVSAI_SER (pai OKA_EMP_TMOVSER): 1 linha(s)\nTOL_OKA_EMP_TMOVENT_SER (pai OKA_EMP_TMOVSER): 1 "
       "linha(s)\n",
       ""},
      {"exit of company 2", {"update TOL_OKA_EMP_TMOVSAI_SER set BDCHAVESAI = BDCHAVESAI + 100000 where BDCODEMP = 2"},
       "", "TOL_OKA_EMP_TMOVSAI_SER (pai OKA_EMP_TMOVSAI): 1 linha(s)\n"},
  };
  // The orphans among the links (the header's own children are orphans too, told by the registry).
  auto Vinculos = [&](int prEmpresa) {
    std::vector<teste::TOrfaosTabela> w;
    for (const auto& o : teste::OrfaosDocumentos(FBanco.Conexao(), prEmpresa))
      if (o.Tabela.rfind("TOL_OKA_EMP_TMOV", 0) == 0 && o.Tabela.size() > 4 &&
          o.Tabela.compare(o.Tabela.size() - 4, 4, "_SER") == 0)
        w.push_back(o);
    return teste::DescreveOrfaos(w);
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    FBanco.Conexao().StartTransaction();
    for (const auto& d : c.Dano) SQL(d);
    EXPECT_EQ(Vinculos(1), c.Esperado);
    EXPECT_EQ(Vinculos(2), c.Esperado2);
    EXPECT_EQ(Vinculos(0), c.Esperado + c.Esperado2);
    FBanco.Conexao().Rollback();
  }
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
}
