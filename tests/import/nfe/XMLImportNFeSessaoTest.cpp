// The NF-e import from files to stored entries as the host runs it: the facade runs the importer and
// confirms through the review utility (or opens the host's review screen), cancellation events and
// voided ranges act on the run's and the stored notes, the server step cancels stored exits, and the
// session's repeated exits leave it. Second runs and another company on the same database; ledger
// and orphan checks after each confirmed scenario.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "import/framework/RestosSessaoTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace XMLImportNFeSessaoTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cFornecedor = "12345678000438";

std::string Chave(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "3524" + std::string("03") + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// A note of prEmit to prDest (tpNF 1), protocolled with prStatus.
std::string Nota(const std::string& prEmit, const std::string& prDest, int prNumero, const std::string& prStatus = "100") {
  const std::string k = Chave(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
         "<finNFe>1</finNFe><indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", prEmit) +
         parte("dest", "enderDest", prDest) +
         "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Produto</xProd><CFOP>5102</CFOP><vProd>100.00</vProd></prod></det>"
         "<total><ICMSTot><vNF>100.00</vNF></ICMSTot></total>"
         "<cobr><fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>100.00</vDup></dup></cobr>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>" +
         prStatus + "</cStat></infProt></protNFe></nfeProc>";
}

// A cancellation event of the key (prTipo 110111 cancels; another type does not), with the portal's
// registration status (empty: no registration part).
std::string Evento(const std::string& prChave, const std::string& prTipo = "110111", const std::string& prStatus = "135",
                   const char* prCampoChave = "chNFe") {
  std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                  "<evento><infEvento><" + std::string(prCampoChave) + ">" + prChave + "</" + prCampoChave + ">"
                  "<dhEvento>2024-03-20T09:00:00-03:00</dhEvento><tpEvento>" + prTipo + "</tpEvento></infEvento></evento>";
  if (!prStatus.empty()) r += "<retEvento><infEvento><cStat>" + prStatus + "</cStat></infEvento></retEvento>";
  return r + "</procEventoNFe>";
}

std::string Inutilizacao(int prIni, int prFim) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe>"
         "<infInut Id=\"ID35240312345678000438550010000000011000000001\"><mod>55</mod><serie>1</serie><nNFIni>" +
         std::to_string(prIni) + "</nNFIni><nNFFin>" + std::to_string(prFim) +
         "</nNFFin><CNPJ>11222333000181</CNPJ></infInut></inutNFe></procInutNFe>";
}


// A line of a note with several lines: code, CFOP, quantity, value, freight, ICMS base/rate/value.
struct TLinhaNota {
  const char* Codigo;
  const char* CFOP;
  const char* Quantidade;
  const char* Valor;
  const char* Frete;
  const char* ICMS;  // "base|rate|value", or "" for none
  const char* Desconto = "";  // the line's discount, "" for none
};

// A note of prEmit to prDest with its lines, the note's freight and value.
std::string NotaLinhas(const std::string& prEmit, const std::string& prDest, int prNumero,
                       const std::vector<TLinhaNota>& prLinhas, const char* prFreteNota, const char* prValorNota,
                       const char* prDescontoNota = "") {
  std::string wNota = Nota(prEmit, prDest, prNumero);
  std::string wDet;
  int n = 0;
  for (const auto& l : prLinhas) {
    wDet += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + l.Codigo + "</cProd><xProd>Produto " + l.Codigo +
            "</xProd><NCM>22021000</NCM><CFOP>" + l.CFOP + "</CFOP><uCom>UN</uCom><qCom>" + l.Quantidade + "</qCom><vProd>" +
            l.Valor + "</vProd><vFrete>" + l.Frete + "</vFrete>" +
            (*l.Desconto ? std::string("<vDesc>") + l.Desconto + "</vDesc>" : std::string()) + "</prod><imposto>";
    const std::string i = l.ICMS;
    if (!i.empty()) {
      const auto a = i.find('|'), b = i.rfind('|');
      wDet += "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>" + i.substr(0, a) + "</vBC><pICMS>" + i.substr(a + 1, b - a - 1) +
              "</pICMS><vICMS>" + i.substr(b + 1) + "</vICMS></ICMS00></ICMS>";
    }
    wDet += "</imposto></det>";
  }
  const auto d0 = wNota.find("<det ");
  wNota = wNota.substr(0, d0) + wDet + "<total><ICMSTot><vFrete>" + prFreteNota + "</vFrete>" +
          (*prDescontoNota ? std::string("<vDesc>") + prDescontoNota + "</vDesc>" : std::string()) + "<vNF>" + prValorNota +
          "</vNF></ICMSTot></total>" + wNota.substr(wNota.find("</total>") + 8);
  return wNota;
}

class XMLImportNFeSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL("select count(*) from " + s).AsInt64Def()); }
  int Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInteger(); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfesessaoXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', '") +
        cEmpresa + "', 3550308, 26)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', '") +
        cOutra + "', 3550308, 26)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    // Both companies keep product lines on both sides (a test may say otherwise).
    for (int e : {1, 2})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company over the files, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, bool prTela = false) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = prTela;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  static std::vector<std::string> Mensagens(TXMLImportNFe* i) {
    std::vector<std::string> r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  // The rows of a query, each as its values joined by "|" (currency with two decimals, null "-").
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i)
        w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-")
                                             : l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2)
                                                                                    : l[i].AsString());
      r.push_back(w);
    }
    return r;
  }

  // A company's stored exits of a document number: header, items, product lines with the registry's code.
  std::vector<std::string> SaidasGuardadas(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const char* q : {"select h.BDNUMDOCINI, h.BDVALORNOTA, h.BDCODSITNF from OKA_EMP_TMOVSAI h where h.BDCODEMP = ",
                          "select h.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i join "
                          "OKA_EMP_TMOVSAI h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = ",
                          "select h.BDNUMDOCINI, p.BDORDEM, p.BDORDEMPRO, v.BDCODSAIDA, p.BDQTDITEM, p.BDVLRITEM, "
                          "p.BDVLRFRETE from OKA_EMP_TMOVPROSAI p join OKA_EMP_TMOVSAI h on "
                          "h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE left join TCADPRO_VINC v on "
                          "v.BDCODEMP = p.BDCODEMP and v.BDCODPROD = p.BDCODPROD where p.BDCODEMP = "})
      for (const auto& l : Linhas(std::string(q) + e + " order by 1, 2, 3")) r.push_back(l);
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(XMLImportNFeSessao, TheFacadeConfirmsEntriesAndExitsAndARepeatedExitIsStoredOnce) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    // Two entries, one exit given twice in the same run.
    const std::string wSaida = Nota(cEmpresa, cFornecedor, 700);
    TXMLImportNFe* i = Importa(1, {Nota(cFornecedor, cEmpresa, 600 + wRun), Nota(cFornecedor, cEmpresa, 650 + wRun),
                                   wSaida, wSaida});
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 2 * wRun) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR where BDCODEMP = 1"), 2 * wRun) << wRun;
    // The exit is stored once, in the first run; the second run's copy leaves the session.
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '700'"), 1) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAIPAR where BDCODEMP = 1"), 1) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  // Another company reads the same exit as its entry.
  Importa(2, {Nota(cEmpresa, cOutra, 700)});
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 2"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  ConfereLivros();
}

TEST_F(XMLImportNFeSessao, WithAScreenTheHostsReviewIsOpenedWithItsElevenObjects) {
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  TXMLImportNFe* i = Importa(1, {Nota(cFornecedor, cEmpresa, 801)}, true);
  ASSERT_EQ(wPedidos.size(), 1u);
  const TPedidoTela& p = wPedidos[0];
  ASSERT_EQ(p.FObjetos.size(), 11u);
  EXPECT_TRUE(p.FObjetos[0].FEhInteiro);
  EXPECT_EQ(p.FObjetos[0].FInteiro, 1);
  EXPECT_EQ(p.FObjetos[5].FComponente, i->GetInconsistenciasKVT());
  EXPECT_EQ(p.FObjetos[8].FComponente, i);
  ASSERT_FALSE(p.FListaDAO.empty());
  EXPECT_EQ(p.FListaDAO.front(), i->TerceiroDAO);
  EXPECT_EQ(p.FDataSet, i->TerceiroDAO);
  // Nothing is stored until the screen confirms; the host's headless handler does.
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 0);
  std::vector<std::string> wLinhas;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhas));
  Importa(1, {Nota(cFornecedor, cEmpresa, 802)}, true);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDNUMDOCINI = '802'"), 1);
  EXPECT_TRUE(wLinhas.empty());
  ConfereLivros();
  // A run that leaves nothing opens no screen.
  wPedidos.clear();
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  Importa(1, {Evento(Chave(cFornecedor, 999), "110110")}, true);
  EXPECT_TRUE(wPedidos.empty());
}

TEST_F(XMLImportNFeSessao, EventsGatherOnceVoidedRangesEachTimeAndOnlyCancellations) {
  const std::string k = Chave(cFornecedor, 900), kc = Chave(cFornecedor, 901);
  auto* i = new TXMLImportNFe(FDono.get());
  i->SetEmpresa(1);
  i->SetSomenteLeitura(true);
  struct TCaso {
    std::string Texto;
    int Linhas;  // rows added
  };
  const std::vector<TCaso> wCasos = {
      {Evento(k), 1},
      {Evento(k), 0},                                // the same event again
      {Inutilizacao(5, 9), 1},                       // a voided range ...
      {Inutilizacao(5, 9), 1},                       // ... every time
      {Evento(Chave(cFornecedor, 902), "110110"), 0},  // a correction letter
      {Evento(""), 0},                               // no key
      {Evento(kc, "110111", "135", "chNFCom"), 1},   // an NFCom key when chNFe is absent
      {Evento(Chave(cFornecedor, 903), "110111", "573"), 0},  // registration refused
  };
  std::vector<std::string> wArquivos;
  for (const auto& c : wCasos) wArquivos.push_back(Arquivo(c.Texto));
  std::vector<TArquivoXMLImportacao> l;
  for (const auto& a : wArquivos) l.push_back({a, 0, nullptr});
  i->SetListaArquivos(l);
  i->IniciaProcesso();
  TClientDataSet* C = i->GetCDSNotaCancelada();
  ASSERT_NE(C, nullptr);
  int wEsperado = 0;
  for (const auto& c : wCasos) wEsperado += c.Linhas;
  EXPECT_EQ(C->RecordCount(), wEsperado);
  EXPECT_TRUE(C->Locate("bdCHAVENFE", {Variant(TChaveNFE::GetMask(k))}));
  EXPECT_TRUE(C->Locate("bdCHAVENFE", {Variant(TChaveNFE::GetMask(kc))}));
  EXPECT_FALSE(C->Locate("bdCHAVENFE", {Variant(TChaveNFE::GetMask(Chave(cFornecedor, 903)))}));
  const auto m = Mensagens(i);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("573"), std::string::npos) << m[0];
}

TEST_F(XMLImportNFeSessao, CancellationsOfTheRunsAndTheStoredEntriesAndExits) {
  const std::string kEnt = Chave(cFornecedor, 910), kNova = Chave(cFornecedor, 911), kSai = Chave(cEmpresa, 920);
  // Stored first: an entry and an exit of company 1, and the same-numbered entry of company 2.
  Importa(1, {Nota(cFornecedor, cEmpresa, 910), Nota(cEmpresa, cFornecedor, 920)});
  Importa(2, {Nota(cFornecedor, cOutra, 910)});
  ASSERT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCODSITNF = 0"), 1);
  ASSERT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCODSITNF = 0"), 1);
  ConfereLivros();
  for (int wRun = 1; wRun <= 2; ++wRun) {
    // A new entry and its cancellation in the same run; cancellations of the stored entry and exit;
    // one of a key nobody has.
    const std::string kNada = Chave(cFornecedor, 990 + wRun);
    TXMLImportNFe* i = Importa(1, {Nota(cFornecedor, cEmpresa, 911 + wRun * 10), Evento(Chave(cFornecedor, 911 + wRun * 10)),
                                   Evento(kEnt), Evento(kSai), Evento(kNada)});
    ASSERT_NE(i, nullptr);
    // The run's entry is stored cancelled, without installments.
    EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = '" +
                    std::to_string(911 + wRun * 10) + "'"),
              2);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR P join OKA_EMP_TMOVENT E on E.BDCODEMP = P.BDCODEMP and E.BDCHAVE = P.BDCHAVE "
                    "where E.BDNUMDOCINI = '" + std::to_string(911 + wRun * 10) + "'"),
              0);
    // The stored entry and the stored exit of company 1 are cancelled; company 2's entry is not.
    EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = '910'"), 2);
    EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '920'"), 2);
    EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 2 and BDNUMDOCINI = '910'"), 0);
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI"), 1);
    // What nobody has is told once (the review also tells of the cancelled entry it stores).
    std::vector<std::string> m;
    for (const auto& x : Mensagens(i))
      if (x.find("não localizada") != std::string::npos || x.find("não encontrada") != std::string::npos) m.push_back(x);
    ASSERT_EQ(m.size(), 1u) << wRun;
    EXPECT_EQ(m[0], "Arquivo 'f" + std::to_string(FArquivo) + ".xml', Chave '" + TChaveNFE::GetMask(kNada) +
                        "': Nota de cancelamento com chave NFe não localizada.");
    EXPECT_EQ(Conta("TMP_OKA_EMP_TCANC_INUT_TEMP"), 0);
    EXPECT_EQ(Conta("OKA_INCON_TMOVSAI"), 0);
    ConfereLivros();
  }
  (void)kNova;
}

TEST_F(XMLImportNFeSessao, ProtocolOfTheNote) {
  // Cancelled in its protocol, not stored: imported cancelled.
  Importa(1, {Nota(cFornecedor, cEmpresa, 930, "101")});
  EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVENT where BDNUMDOCINI = '930'"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDNUMDOCINI = '930' and BDDATACANC = '2024-03-05'"), 1);
  ConfereLivros();
  // The same again, now stored: not imported again.
  TXMLImportNFe* i = Importa(1, {Nota(cFornecedor, cEmpresa, 930, "101")});
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDNUMDOCINI = '930'"), 1);
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 0);
  // Denied, zeroed with the parameter; without it the value stays.
  SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
  Importa(1, {Nota(cFornecedor, cEmpresa, 931, "302")});
  EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVENT where BDNUMDOCINI = '931'"), 4);
  EXPECT_EQ(Valor("select cast(BDVALORNOTA as integer) from OKA_EMP_TMOVENT where BDNUMDOCINI = '931'"), 0);
  // Only protocolled documents: a note without protocol is refused with its reason.
  SQL("UPDATE TPARGER SET BDAPENASPROTOCOLADA = 'TRUE'");
  std::string wSem = Nota(cFornecedor, cEmpresa, 932);
  wSem = wSem.substr(0, wSem.find("<protNFe>")) + "</nfeProc>";
  i = Importa(1, {wSem});
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDNUMDOCINI = '932'"), 0);
  const auto m = Mensagens(i);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("não é um documento protocolado"), std::string::npos) << m[0];
  ConfereLivros();
  // With the option on, a note with its protocol is imported, for another company too.
  for (const auto& [wEmp, wDest] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}}) {
    i = Importa(wEmp, {Nota(cFornecedor, wDest, 933)});
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDNUMDOCINI = '933' and BDCODEMP = " + std::to_string(wEmp)), 1) << wEmp;
    EXPECT_TRUE(Mensagens(i).empty()) << wEmp;
    ConfereLivros();
  }
}

// A lot of notes as an issuer's system sends it (enviNFe): the run reads the lot's first note, and
// that note takes only its own groups, not the installments nor the complementary information of
// the note after it in the file (the first of those names in the file is the second note's). The
// lot for company 1 stores what the first note alone stores for company 2, row for row, also when
// the run is repeated.
TEST_F(XMLImportNFeSessao, TheFirstNoteOfALotTakesOnlyItsOwnGroups) {
  auto wSemCobranca = [](std::string n) {
    const size_t a = n.find("<cobr>"), b = n.find("</cobr>");
    return n.erase(a, b + std::string("</cobr>").size() - a);
  };
  auto wSoNFe = [](const std::string& n) {
    const size_t a = n.find("<NFe>"), b = n.find("</NFe>");
    return n.substr(a, b + std::string("</NFe>").size() - a);
  };
  std::string wSegunda = wSoNFe(Nota(cFornecedor, cEmpresa, 961));
  wSegunda.insert(wSegunda.find("</infNFe>"), "<infAdic><infCpl>Pedido 77 da segunda nota</infCpl></infAdic>");
  const std::string wLote = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                            "versao=\"4.00\"><idLote>1</idLote><indSinc>0</indSinc>" +
                            wSoNFe(wSemCobranca(Nota(cFornecedor, cEmpresa, 960))) + wSegunda + "</enviNFe>";
  std::string wSozinha = wSemCobranca(Nota(cFornecedor, cOutra, 960));
  wSozinha = wSozinha.substr(0, wSozinha.find("<protNFe>")) + "</nfeProc>";
  // The rows of every table that holds a company column, by table, for the company.
  auto wLinhasEmpresa = [&](int prEmp) {
    std::map<std::string, int> r;
    for (const auto& t : FBanco.Conexao().ConsultaSQL(
             "select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r on "
             "r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'BDCODEMP' and "
             "coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null"))
      if (const int n = Conta(t[0].AsString() + " where BDCODEMP = " + std::to_string(prEmp)); n > 0)
        r[t[0].AsString()] = n;
    return r;
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {wLote});
    ConfereLivros();
    Importa(2, {wSozinha});
    ConfereLivros();
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = '960'"), 1) << wRun;
    EXPECT_EQ(Linhas("select BDCONDPGTO, BDVALORNOTA from OKA_EMP_TMOVENT where BDCODEMP = 1"),
              Linhas("select BDCONDPGTO, BDVALORNOTA from OKA_EMP_TMOVENT where BDCODEMP = 2"))
        << wRun;
    EXPECT_EQ(wLinhasEmpresa(1), wLinhasEmpresa(2)) << wRun;
  }
}

// With the company's automatic installments on, the notes' own are not read and the plan's follow
// the note value the item lines write (entries and exits). Every run's
// new exits take keys of the server, so a second run stores its exits beside the first's.
TEST_F(XMLImportNFeSessao, ExitsOfEveryRunTakeServerKeysAndAutomaticInstallmentsReplaceTheNotes) {
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 WHERE BDCODEMP = 1");
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  auto Parcelas = [&](const char* prTabela, const char* prPar, int prEmp) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             std::string("select h.BDNUMDOCINI, p.BDORDEMPAR, p.BDVALORPAR from ") + prPar + " p join " + prTabela +
             " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " + std::to_string(prEmp) +
             " order by h.BDNUMDOCINI, p.BDORDEMPAR"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2));
    return r;
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    // An entry and two exits on credit, and an entry cancelled in the same run.
    const int n = 940 + wRun * 4;
    Importa(1, {Nota(cFornecedor, cEmpresa, n), Nota(cEmpresa, cFornecedor, n + 1), Nota(cEmpresa, cOutra, n + 2),
                Nota(cFornecedor, cEmpresa, n + 3), Evento(Chave(cFornecedor, n + 3))});
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2 * wRun) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 2 * wRun) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  // The exits' keys are the server's: distinct, none of them a provisional 1, 2 ...
  EXPECT_EQ(Valor("select count(distinct BDCHAVE) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 4);
  // The notes' own installments were not read: the entries' follow the plan over the value their
  // item lines gave the header (the cancelled entry gets none).
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR", 1),
            (std::vector<std::string>{"944|1|50,00", "944|2|50,00", "948|1|50,00", "948|2|50,00"}));
  // The exits' likewise, through the session.
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPAR", 1),
            (std::vector<std::string>{"945|1|50,00", "945|2|50,00", "946|1|50,00", "946|2|50,00", "949|1|50,00",
                                      "949|2|50,00", "950|1|50,00", "950|2|50,00"}));
  // Another company without automatic installments keeps the note's own.
  Importa(2, {Nota(cFornecedor, cOutra, 950)});
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR", 2), (std::vector<std::string>{"950|1|100,00"}));
  ConfereLivros();
}

TEST_F(XMLImportNFeSessao, AnAcceptedVoidingReturnIsAnExitOfSituationFiveWithTheScreensParticipant) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (10, 'Cliente', '98765432000279', 3550308)");
  const std::string wDigitos = "35240311222333000181550010000000051000000";  // 41 digits after "ID"
  auto Retorno = [&](const std::string& prCNPJ, const char* prStatus) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe>"
           "<infInut Id=\"ID" + wDigitos + "\"><mod>55</mod><serie>1</serie><nNFIni>5</nNFIni><nNFFin>9</nNFFin></infInut>"
           "</inutNFe><retInutNFe><infInut><cStat>" + std::string(prStatus) + "</cStat><dhRecbto>2024-03-10T10:00:00-03:00"
           "</dhRecbto><mod>55</mod><serie>1</serie><nNFIni>5</nNFIni><nNFFin>9</nNFFin><CNPJ>" + prCNPJ +
           "</CNPJ></infInut></retInutNFe></procInutNFe>";
  };
  struct TCaso {
    int Ter, Nat;
    std::string CNPJ;
    const char* Status;
    bool Grava;
    const char* Mensagem;  // part of the one attention, "" for none
  };
  const std::vector<TCaso> wCasos = {
      {10, 5102000, cEmpresa, "102", true, "Chave NFE inválida"},  // the writer: no note's key
      {0, 5102000, cEmpresa, "102", false, "É necessário preencher os campos CFOP e participante"},
      {10, 0, cEmpresa, "102", false, "É necessário preencher os campos CFOP e participante"},
      {10, 5102000, cOutra, "102", false, "diferente do CNPJ da empresa"},
      {10, 5102000, cEmpresa, "206", false, ""},  // the request was refused
  };
  for (const auto& c : wCasos) {
    auto* i = new TXMLImportNFe(FDono.get());
    i->SetEmpresa(1);
    i->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    i->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    i->SetTer(c.Ter);
    i->SetCodNat(c.Nat);
    i->SetListaArquivos({{Arquivo(Retorno(c.CNPJ, c.Status)), 0, nullptr}});
    i->IniciaProcesso();
    const auto m = Mensagens(i);
    if (*c.Mensagem) {
      ASSERT_EQ(m.size(), 1u) << c.Mensagem;
      EXPECT_NE(m[0].find(c.Mensagem), std::string::npos) << m[0];
    } else {
      EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0]);
    }
    const std::string wSessao = std::to_string(i->LancamentoSaidaDAO->GetSessaoImp());
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + wSessao), c.Grava ? 1 : 0);
    if (!c.Grava) continue;
    const auto l = FBanco.Conexao().ConsultaSQL(
        "select BDCODSITNF, BDCHAVENFE, BDNUMDOCINI, BDNUMDOCFIM, BDCODTER, BDEMITENTE from TMP_OKA_EMP_TMOVSAI_TEMP "
        "where BDSESSAO = " + wSessao);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0].AsInteger(), 5);
    EXPECT_EQ(l[0][1].AsStringDef(), wDigitos);
    EXPECT_EQ(Trim(l[0][2].AsStringDef()), "5");
    EXPECT_EQ(Trim(l[0][3].AsStringDef()), "9");
    EXPECT_EQ(l[0][5].AsInteger(), 0);  // own issue
    // Confirmed as the review does: stored voided.
    auto* u = new TUtilImportacao_NFe_Treeview(FDono.get());
    u->SetListaDAO(i->PreencheListaDao());
    u->SetCodEmp(1);
    u->SetSemTela(true);
    EXPECT_TRUE(u->ExecutaImportacao());
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCODSITNF = 5 and BDNUMDOCINI = '5' and "
                    "BDCHAVENFE = '" + wDigitos + "'"), 1);
    ConfereLivros();
  }
}

TEST_F(XMLImportNFeSessao, RoutinesOfTheSession) {
  // The digits of a text.
  struct TCaso {
    const char* Texto;
    const char* Digitos;
  };
  for (const auto& c : std::vector<TCaso>{{"123.456.789-00", "12345678900"}, {"ISENTO", ""}, {"", ""}, {"a1b2", "12"}})
    EXPECT_EQ(FBanco.Conexao().ValorSQL(std::string("select BDNUMERO from SP_RETORNA_NUMEROS('") + c.Texto + "')").AsStringDef(),
              c.Digitos)
        << c.Texto;
  // The session's repeated exits leave it with their registered children; a second call removes nothing more.
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVENFE) VALUES (77, 1, 1, 'K1')");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVENFE) VALUES (77, 1, 2, 'K1')");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVENFE) VALUES (77, 2, 3, 'K1')");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVENFE) VALUES (78, 1, 4, 'K1')");
  SQL("INSERT INTO TMP_OKA_EMP_TC100SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (77, 1, 2)");
  SQL("INSERT INTO TMP_OKA_EMP_TC100SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (77, 1, 1)");
  for (int i = 0; i < 2; ++i) {
    SQL("EXECUTE PROCEDURE SP_ELIMINA_DUPLICIDADE_IMP(77, 'SAI', 'FALSE')");
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = 77"), 2);
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = 77 and BDCHAVE = 2"), 0);
    EXPECT_EQ(Conta("TMP_OKA_EMP_TC100SAI_TEMP where BDSESSAO = 77"), 1);
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = 78"), 1);
  }
}

// An entry note stores its header, its item lines (one per nature) and its product lines with the
// note's totals: the last line takes what the note's freight leaves over the others; the product
// goes into the company's registry and the lines name it. The same file again stores nothing new
// and leaves the rows as they were; another company reading its own note gets its own rows.
TEST_F(XMLImportNFeSessao, AnEntryStoresItsItemsAndProductLinesOnceWithTheNotesTotals) {
  const std::vector<TLinhaNota> cLinhas = {{"A1", "5102", "2", "60.00", "3.33", "60.00|18.00|10.80"},
                                           {"B2", "5102", "1", "40.00", "3.33", "40.00|18.00|7.20"},
                                           {"C3", "5405", "3", "30.00", "3.33", ""}};
  auto Guardado = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const char* q : {"select h.BDNUMDOCINI, h.BDVALORNOTA from OKA_EMP_TMOVENT h where h.BDCODEMP = ",
                          "select i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = ",
                          "select p.BDORDEM, p.BDORDEMPRO, v.BDCODSAIDA, p.BDQTDITEM, p.BDVLRITEM, p.BDVLRFRETE "
                          "from OKA_EMP_TMOVPROENT p left join TCADPRO_VINC v on v.BDCODEMP = p.BDCODEMP and "
                          "v.BDCODPROD = p.BDCODPROD where p.BDCODEMP = "})
      for (const auto& l : Linhas(std::string(q) + e + " order by 1, 2")) r.push_back(l);
    return r;
  };
  const std::string wNota = NotaLinhas(cFornecedor, cEmpresa, 960, cLinhas, "10.00", "140.00");
  auto SemErro = [&](TXMLImportNFe* prImp) {
    for (const auto& m : Mensagens(prImp)) EXPECT_EQ(m.find("fora do padrão"), std::string::npos) << m;
  };
  TXMLImportNFe* i = Importa(1, {wNota});
  SemErro(i);
  const std::vector<std::string> cEsperado = {
      "960|130,00",
      "1|1102000|100,00", "2|1403000|30,00",
      "1|1|A1|2|60,00|3,33", "1|2|B2|1|40,00|3,33", "2|1|C3|3|30,00|3,34"};
  // The company does not add freight to the accounting value: products only.
  EXPECT_EQ(Guardado(1), cEsperado);
  EXPECT_EQ(Conta("TCADPRO_VINC where BDCODEMP = 1"), 3);
  ConfereLivros();
  // The same file again: told, nothing new, nothing changed.
  i = Importa(1, {wNota});
  SemErro(i);
  {
    const auto m = Mensagens(i);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("já lançada nas entradas da empresa"), std::string::npos) << m[0];
  }
  EXPECT_EQ(Guardado(1), cEsperado);
  EXPECT_EQ(Conta("TCADPRO_VINC where BDCODEMP = 1"), 3);
  ConfereLivros();
  // Another company: its own rows, company 1's untouched.
  Importa(2, {NotaLinhas(cFornecedor, cOutra, 961, {cLinhas[0]}, "3.33", "63.33")});
  EXPECT_EQ(Guardado(2), (std::vector<std::string>{"961|60,00", "1|1102000|60,00", "1|1|A1|2|60,00|3,33"}));
  EXPECT_EQ(Guardado(1), cEsperado);
  EXPECT_EQ(Conta("TCADPRO_VINC where BDCODEMP = 2"), 1);
  ConfereLivros();
}

// A note the company issued is an exit: its header, items (one per nature) and product lines go
// through the run's session and are stored by the confirm, with the note's totals; a second run
// with the same file and a new note stores the new one only, the first as it was; another company
// issuing its own note gets its own rows. No session row is left behind.
TEST_F(XMLImportNFeSessao, AnIssuedNoteStoresItsItemsAndProductLinesThroughTheSession) {
  const std::vector<TLinhaNota> cLinhas = {{"A1", "5102", "2", "60.00", "3.33", "60.00|18.00|10.80"},
                                           {"B2", "5102", "1", "40.00", "3.33", "40.00|18.00|7.20"},
                                           {"C3", "5405", "3", "30.00", "3.33", ""}};
  const std::string wNota = NotaLinhas(cEmpresa, cFornecedor, 970, cLinhas, "10.00", "140.00");
  auto SemSessao = [&] {
    for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TMOVSAIITENS_TEMP", "TMP_OKA_EMP_TMOVPROSAI_TEMP"})
      EXPECT_EQ(Conta(t), 0) << t;
  };
  TXMLImportNFe* i = Importa(1, {wNota});
  ASSERT_NE(i, nullptr);
  for (const auto& m : Mensagens(i)) EXPECT_EQ(m.find("fora do padrão"), std::string::npos) << m;
  const std::vector<std::string> cEsperado = {
      "970|130,00|0",
      "970|1|5102000|100,00", "970|2|5405000|30,00",
      "970|1|1|A1|2|60,00|3,33", "970|1|2|B2|1|40,00|3,33", "970|2|1|C3|3|30,00|3,34"};
  EXPECT_EQ(SaidasGuardadas(1), cEsperado);
  EXPECT_EQ(Conta("TCADPRO_VINC where BDCODEMP = 1"), 3);
  SemSessao();
  ConfereLivros();
  // The same file with a new note: the repeated one leaves the session, the new one is stored.
  i = Importa(1, {wNota, NotaLinhas(cEmpresa, cFornecedor, 971, {cLinhas[2]}, "0.00", "30.00")});
  std::vector<std::string> wEsperado = cEsperado;
  wEsperado.insert(wEsperado.begin() + 1, "971|30,00|0");
  wEsperado.insert(wEsperado.begin() + 4, "971|1|5405000|30,00");
  wEsperado.push_back("971|1|1|C3|3|30,00|0,00");
  EXPECT_EQ(SaidasGuardadas(1), wEsperado);
  EXPECT_EQ(Conta("TCADPRO_VINC where BDCODEMP = 1"), 3);
  SemSessao();
  ConfereLivros();
  // Another company's own note: its own rows, company 1's untouched.
  Importa(2, {NotaLinhas(cOutra, cFornecedor, 970, {cLinhas[0]}, "3.33", "63.33")});
  EXPECT_EQ(SaidasGuardadas(2),
            (std::vector<std::string>{"970|60,00|0", "970|1|5102000|60,00", "970|1|1|A1|2|60,00|3,33"}));
  EXPECT_EQ(SaidasGuardadas(1), wEsperado);
  SemSessao();
  ConfereLivros();
}

// The note's discount: the part no line carries is the header's discount and, when no line carries
// any, it is spread over the item lines, which add up to the value less the discount (the last one
// takes the rounding, also downwards). Entries and exits alike, each stored once.
TEST_F(XMLImportNFeSessao, TheNotesDiscountIsSpreadOverTheItemLinesAndKeptOnTheHeader) {
  const struct {
    const char* Caso;
    std::vector<TLinhaNota> Linhas;
    const char* Desconto;
    const char* ValorNota;
    std::vector<std::string> Itens;  // order|value
    const char* Cabecalho;           // value|discount
  } cCasos[] = {
      {"60/40 less 10",
       {{"A1", "5102", "1", "60.00", "0.00", ""}, {"B2", "5405", "1", "40.00", "0.00", ""}},
       "10.00", "90.00", {"1|54,00", "2|36,00"}, "90,00|10,00"},
      {"thirds less 10",
       {{"A1", "5102", "1", "33.33", "0.00", ""}, {"B2", "5405", "1", "33.33", "0.00", ""},
        {"C3", "5101", "1", "33.34", "0.00", ""}},
       "10.00", "90.00", {"1|30,00", "2|30,00", "3|30,00"}, "90,00|10,00"},
      {"carried by the lines",
       {{"A1", "5102", "1", "60.00", "0.00", "", "6.00"}, {"B2", "5405", "1", "40.00", "0.00", "", "4.00"}},
       "10.00", "90.00", {"1|54,00", "2|36,00"}, "90,00|10,00"},
  };
  int wNumero = 1000;
  for (const bool wSaida : {false, true})
    for (const auto& c : cCasos) {
      ++wNumero;
      const std::string n = std::to_string(wNumero);
      const char* h = wSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
      const std::string wItens = wSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS";
      const std::string wNota = wSaida ? NotaLinhas(cEmpresa, cFornecedor, wNumero, c.Linhas, "0.00", c.ValorNota, c.Desconto)
                                       : NotaLinhas(cFornecedor, cEmpresa, wNumero, c.Linhas, "0.00", c.ValorNota, c.Desconto);
      for (int wVez = 1; wVez <= 2; ++wVez) {
        Importa(1, {wNota});
        const std::string wDoc = std::string(c.Caso) + (wSaida ? " (exit)" : " (entry)") + " run " + std::to_string(wVez);
        EXPECT_EQ(Linhas(std::string("select BDVALORNOTA, BDDESCONTONOTA from ") + h +
                         " where BDCODEMP = 1 and BDNUMDOCINI = '" + n + "'"),
                  std::vector<std::string>{c.Cabecalho})
            << wDoc;
        EXPECT_EQ(Linhas("select i.BDORDEM, i.BDVLRCONTAB from " + wItens + " i join " + h +
                         " c on c.BDCODEMP = i.BDCODEMP and c.BDCHAVE = i.BDCHAVE where c.BDCODEMP = 1 and "
                         "c.BDNUMDOCINI = '" + n + "' order by 1"),
                  c.Itens)
            << wDoc;
        ConfereLivros();
      }
    }
}

// Runs of one process one after the other, each larger than the last and with notes of the runs
// before: every new entry and exit is stored once with its installments, the repeated ones are told
// (the entries and the exits each).
TEST_F(XMLImportNFeSessao, RunsOfOneProcessOneAfterTheOther) {
  int wNovas = 0;
  for (const int wQtd : {2, 5, 9}) {
    std::vector<std::string> wTextos;
    // Each note of its own value, so that a child under another note's header shows.
    for (int n = 1; n <= wQtd; ++n) {
      const std::string v = std::to_string(n) + ".00";
      wTextos.push_back(NotaLinhas(cFornecedor, cEmpresa, 1100 + n, {{"A1", "5102", "1", v.c_str(), "0.00", ""}}, "0.00", v.c_str()));
      wTextos.push_back(NotaLinhas(cEmpresa, cFornecedor, 1200 + n, {{"A1", "5102", "1", v.c_str(), "0.00", ""}}, "0.00", v.c_str()));
    }
    TXMLImportNFe* i = Importa(1, wTextos);
    int wJa = 0;
    for (const auto& m : Mensagens(i)) {
      EXPECT_EQ(m.find("fora do padrão"), std::string::npos) << m;
      if (m.find("já lançada") != std::string::npos) ++wJa;
    }
    EXPECT_EQ(wJa, 2 * wNovas) << wQtd;
    wNovas = wQtd;
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT",
                          "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVPROSAI"})
      EXPECT_EQ(Conta(std::string(t) + " where BDCODEMP = 1"), wQtd) << t << " " << wQtd;
    // Every header's one item line and one product line are its own: value of the note's number.
    for (const char* l : {"ENT", "SAI"}) {
      const std::string h = std::string("OKA_EMP_TMOV") + l, k = "c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE";
      EXPECT_EQ(Conta(h + " h where h.BDCODEMP = 1 and (h.BDVALORNOTA <> mod(cast(h.BDNUMDOCINI as integer), 100) or "
                          "(select sum(c.BDVLRCONTAB) from " + h + "ITENS c where " + k + ") <> h.BDVALORNOTA or "
                          "(select sum(c.BDVLRITEM) from OKA_EMP_TMOVPRO" + l + " c where " + k + ") <> h.BDVALORNOTA)"),
                0) << l << " " << wQtd;
    }
    ConfereLivros();
  }
}

// Rules of a line that follow the company: the Simples Nacional credit of the issuer is the ICMS of
// an entry line when the company imports those values; a cooperative's sale to a member takes the
// cooperative nature (any nature beginning with 5 is 5160000). The same notes for a company without
// those options keep the note's own.
TEST_F(XMLImportNFeSessao, LineRulesThatFollowTheCompany) {
  const std::string cSN = "<ICMS><ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>1.25</pCredSN>"
                          "<vCredICMSSN>12.50</vCredICMSSN></ICMSSN101></ICMS>";
  auto ComICMS = [](std::string prNota, const std::string& prICMS) {
    for (size_t p = prNota.find("<imposto>"); p != std::string::npos; p = prNota.find("<imposto>", p + 1))
      prNota.insert(p + 9, prICMS);
    return prNota;
  };
  auto Cooperado = [](std::string prNota) {
    const std::string a = "<natOp>Venda</natOp>";
    return prNota.replace(prNota.find(a), a.size(), "<natOp>Venda para cooperado</natOp>");
  };
  const struct {
    const char* Caso;
    const char* Opcao;  // the company option switched on
    std::string Nota;
    const char* Consulta;
    std::vector<std::string> ComOpcao, SemOpcao;
  } cCasos[] = {
      {"Simples Nacional issuer", "BDIMPORTARVALORESICMSSN",
       ComICMS(NotaLinhas(cFornecedor, "%DEST%", 1301, {{"A1", "5102", "1", "100.00", "0.00", ""}}, "0.00", "100.00"), cSN),
       "select p.BDBCICMS, p.BDALIQICMS, p.BDVLRICMS from OKA_EMP_TMOVPROENT p where p.BDCODEMP = ",
       {"100,00|1,25|12,50"}, {"0,00|0,00|0,00"}},
      {"sale to a member", "BDVENDACOOP",
       Cooperado(NotaLinhas("%EMIT%", cFornecedor, 1302,
                            {{"A1", "5102", "1", "60.00", "0.00", ""}, {"B2", "5405", "1", "40.00", "0.00", ""}}, "0.00",
                            "100.00")),
       "select i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = ",
       {"5160000|100,00"}, {"5102000|60,00", "5405000|40,00"}},
  };
  for (const auto& c : cCasos)
    for (const int wEmp : {1, 2}) {
      const std::string e = std::to_string(wEmp);
      SQL(std::string("UPDATE TEMPRESAS SET ") + c.Opcao + " = '" + (wEmp == 1 ? "TRUE" : "FALSE") + "'");
      std::string wNota = c.Nota;
      const std::string wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
      for (const char* m : {"%DEST%", "%EMIT%"})
        for (size_t p = wNota.find(m); p != std::string::npos; p = wNota.find(m)) wNota.replace(p, 6, wCNPJ);
      // The key follows the issuer's CNPJ.
      if (c.Nota.find("%EMIT%") != std::string::npos) {
        const std::string k1 = Chave(wCNPJ, 1302);
        const std::string wVelha = wNota.substr(wNota.find("Id=\"NFe") + 7, 44);
        for (size_t p = wNota.find(wVelha); p != std::string::npos; p = wNota.find(wVelha, p + 44)) wNota.replace(p, 44, k1);
      }
      TXMLImportNFe* i = Importa(wEmp, {wNota});
      for (const auto& m : Mensagens(i)) EXPECT_EQ(m.find("fora do padrão"), std::string::npos) << m;
      EXPECT_EQ(Linhas(c.Consulta + e + " order by 1"), wEmp == 1 ? c.ComOpcao : c.SemOpcao) << c.Caso << " " << wEmp;
      ConfereLivros();
    }
}

// Service lines of a conjugated note: a service nature with any ISSQN value of the line; the
// service nature of the item; a line met again in the run and linked to its goods entry is a
// repetition, and the parts of its key stay apart (company 1, entry 23 is not company 12, entry 3).
TEST_F(XMLImportNFeSessao, ServiceLinesOfAConjugatedNote) {
  TComponent wDono(nullptr);
  auto* i = new TXMLImportNFe(&wDono);
  i->CriaDataSets();
  TClientDataSet* D = i->GetCDSProdutos();
  const struct {
    int Natureza;
    const char* Campo;  // the ISSQN column given (nullptr: none)
    double Valor;
    bool Servico;
  } cLinhas[] = {{5933000, nullptr, 0, false},      {5102000, "BDISS_BC", 100, false}, {5933000, "BDISS_IND", 1, true},
                 {1933000, "BDISS_ATIV", 0, true},  {6933000, "BDISS_ALIQ", 2, true}, {6933000, "BDISS_BC", 0, false},
                 {4933000, "BDISS_BC", 100, false}, {5933999, "BDISS_BC", 100, false}};
  for (const auto& c : cLinhas) {
    D->Append();
    D->SetValue("bdCODPRO", Variant(std::string("S1")));
    if (c.Campo && std::string(c.Campo) == "BDISS_ATIV")
      D->SetValue(c.Campo, Variant(std::string("0107")));
    else if (c.Campo && std::string(c.Campo) == "BDISS_IND")
      D->SetValue(c.Campo, Variant(static_cast<int>(c.Valor)));
    else if (c.Campo)
      D->SetValue(c.Campo, Variant(Currency(c.Valor)));
    D->Post();
    EXPECT_EQ(i->IsNFeComServico(c.Natureza), c.Servico) << c.Natureza << " " << (c.Campo ? c.Campo : "-");
    TXMLImportNFe::LimpaCDS(D);
  }
  EXPECT_EQ(TXMLImportNFe::GetCFOPServico(5933999), 5933000);
  EXPECT_EQ(TXMLImportNFe::GetCFOPServico(1933999), 1933000);
  EXPECT_EQ(TXMLImportNFe::GetCFOPServico(5102000), 5102000);
  // Repetitions: entries linked to their service entries 4 (company 1, entry 23) and 5 (company 12, entry 3).
  auto* V = TTOL_OKA_EMP_TMOVENT_SERMGR::CreateMgr(&wDono, true, true);
  for (const auto& [e, l, sv] : {std::tuple{1, 23, 4}, std::tuple{12, 3, 4}}) {
    V->Append();
    V->FieldByName("BDCODEMP").SetAsInteger(e);
    V->FieldByName("BDCHAVEENT").SetAsInteger(l);
    V->FieldByName("BDCHAVESER").SetAsInteger(sv);
    V->Post();
  }
  i->FVinculosServicoEnt = V;
  TImportacaoMovProEnt wEnt(&wDono);
  EXPECT_FALSE(i->VerificaDuplicidade(&wEnt, 1, 23, 4, 1));
  EXPECT_FALSE(i->VerificaDuplicidade(&wEnt, 12, 3, 4, 1));
  EXPECT_TRUE(i->VerificaDuplicidade(&wEnt, 1, 23, 4, 1));
  EXPECT_FALSE(i->VerificaDuplicidade(&wEnt, 1, 23, 4, 2));
  // An exit of the same numbers is another line; without links nothing repeats.
  TImportacaoMovProSai wSai(&wDono);
  EXPECT_FALSE(i->VerificaDuplicidade(&wSai, 1, 23, 4, 1));
  EXPECT_FALSE(i->VerificaDuplicidade(&wSai, 1, 23, 4, 1));
}

// A conjugated note: a goods line and a service line with its ISSQN group (prCFOPServico, base,
// rate, value); prProtocolo 101 makes a cancelled note.
std::string NotaConjugada(const std::string& prEmit, const std::string& prDest, int prNumero, const char* prCFOPServico,
                          const std::string& prProtocolo = "100") {
  std::string w = NotaLinhas(prEmit, prDest, prNumero,
                             {{"A1", "5102", "1", "100.00", "0.00", ""}, {"S1", prCFOPServico, "1", "50.00", "0.00", ""}},
                             "0.00", "150.00");
  const std::string cISS = "<ISSQN><vBC>50.00</vBC><vAliq>5.00</vAliq><vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG>"
                           "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>";
  const auto d2 = w.find("<det nItem=\"2\">");
  const auto i2 = w.find("</imposto>", d2);
  w.insert(i2, cISS);
  if (prProtocolo != "100") {
    const auto a = w.find("<cStat>"), b = w.find("</cStat>");
    w = w.substr(0, a + 7) + prProtocolo + w.substr(b);
  }
  return w;
}

// The service line of a conjugated note becomes a service entry (issued for an exit, received for an
// entry) with one item of the service nature and its ISS, linked to the goods entry or exit, and
// the goods side keeps both lines; stored by the confirm with the link pointing at the stored keys.
// The same file again adds nothing; another company gets its own; a cancelled exit gives a
// cancelled service entry.
TEST_F(XMLImportNFeSessao, AConjugatedNoteStoresItsServiceEntryLinkedToTheGoods) {
  auto Servicos = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const auto& l : Linhas("select s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODTIPO, s.BDCODSITNF, s.BDCODSTATUSLAN, "
                                "s.BDCHAVENFE_MOD55, i.BDCODNAT, i.BDVLRCONTAB, i.BDBCISSSER, i.BDALIQREDISSSER, "
                                "i.BDVLRISSSER from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
                                "s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " + e + " order by 1, 2, 7"))
      r.push_back(l);
    // Each link names a stored goods document of the same number and a stored service entry.
    for (const auto& l : Linhas("select 'SAI', h.BDNUMDOCINI, s.BDNUMDOCINI from TOL_OKA_EMP_TMOVSAI_SER v join "
                                "OKA_EMP_TMOVSAI h on h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = v.BDCHAVESAI join "
                                "OKA_EMP_TMOVSER s on s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVESER where "
                                "v.BDCODEMP = " + e + " union all select 'ENT', h.BDNUMDOCINI, s.BDNUMDOCINI from "
                                "TOL_OKA_EMP_TMOVENT_SER v join OKA_EMP_TMOVENT h on h.BDCODEMP = v.BDCODEMP and "
                                "h.BDCHAVE = v.BDCHAVEENT join OKA_EMP_TMOVSER s on s.BDCODEMP = v.BDCODEMP and "
                                "s.BDCHAVE = v.BDCHAVESER where v.BDCODEMP = " + e + " order by 1, 2"))
      r.push_back(l);
    r.push_back("links " + std::to_string(Conta("TOL_OKA_EMP_TMOVSAI_SER where BDCODEMP = " + e)) + "/" +
                std::to_string(Conta("TOL_OKA_EMP_TMOVENT_SER where BDCODEMP = " + e)));
    return r;
  };
  const std::string wSaida = NotaConjugada(cEmpresa, cFornecedor, 980, "5933");
  const std::string wEntrada = NotaConjugada(cFornecedor, cEmpresa, 981, "5933");
  TXMLImportNFe* i = Importa(1, {wSaida, wEntrada});
  ASSERT_NE(i, nullptr);
  for (const auto& m : Mensagens(i)) EXPECT_EQ(m.find("fora do padrão"), std::string::npos) << m;
  const std::string kS = Chave(cEmpresa, 980), kE = Chave(cFornecedor, 981);
  const std::vector<std::string> cEsperado = {
      "980|0|135|0|2|" + kS + "|5933000|50,00|50,00|5,00|2,50",
      "981|1|153|0|2|" + kE + "|1933000|50,00|50,00|5,00|2,50",
      "ENT|981|981", "SAI|980|980", "links 1/1"};
  EXPECT_EQ(Servicos(1), cEsperado);
  // The goods side keeps both lines, the service one under the integrated-service nature.
  EXPECT_EQ(Linhas("select i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"5102000|100,00", "5933999|50,00"}));
  EXPECT_EQ(Linhas("select i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"1102000|100,00", "1933999|50,00"}));
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
  ConfereLivros();
  // Again: already stored, nothing new.
  Importa(1, {wSaida, wEntrada});
  EXPECT_EQ(Servicos(1), cEsperado);
  ConfereLivros();
  // Another company, its own issued note with 5933999 and a cancelled one.
  Importa(2, {NotaConjugada(cOutra, cFornecedor, 980, "5933"), NotaConjugada(cOutra, cFornecedor, 982, "5933", "101")});
  const auto wOutra = Servicos(2);
  ASSERT_GE(wOutra.size(), 2u);
  EXPECT_EQ(wOutra[0], "980|0|135|0|2|" + Chave(cOutra, 980) + "|5933000|50,00|50,00|5,00|2,50");
  EXPECT_EQ(wOutra[1].substr(0, 10), "982|0|135|");
  EXPECT_EQ(wOutra[1].substr(10, 2), "2|") << wOutra[1];
  EXPECT_EQ(Servicos(1), cEsperado);
  ConfereLivros();
}

// The DIFAL share of a line: its value over the note's total, four decimals, times the note's
// DIFAL, two decimals; a note of total 0 gives none (and divides by nothing).
TEST_F(XMLImportNFeSessao, TheDifalShareOfALine) {
  const struct {
    double Linha, Total, Difal, Parte;
  } cCasos[] = {{60, 100, 10, 6},       {40, 100, 10, 4},   {33.33, 100, 10, 3.33}, {1, 3, 10, 3.33},
                {50, 0, 10, 0},         {50, 100, 0, 0},    {0, 100, 10, 0},        {-10, 100, 10, -1},
                {100, 100, 12.346, 12.35}};
  for (const auto& c : cCasos)
    EXPECT_EQ(TXMLImportNFe::GetDescontoIcmsDifalLinha(Currency(c.Linha), Currency(c.Total), Currency(c.Difal)),
              Currency(c.Parte))
        << c.Linha << "/" << c.Total << " of " << c.Difal;
}

// Through the import: the lines of an exit take their share of the destination's DIFAL and those of
// an entry of the issuer state's, known before the lines (the last line's share is what the
// product-line manager holds at the end); a note without DIFAL, or of total 0, gives none.
TEST_F(XMLImportNFeSessao, TheLinesOfANoteTakeTheirShareOfItsDifal) {
  const std::vector<TLinhaNota> cLinhas = {{"A1", "6102", "1", "60.00", "0.00", ""}, {"B2", "6102", "1", "40.00", "0.00", ""}};
  auto ComDifal = [](std::string n, const char* prTag, const char* prValor) {
    const auto p = n.find("<vNF>");
    return n.insert(p, std::string("<") + prTag + ">" + prValor + "</" + prTag + ">");
  };
  auto Parte = [](TXMLImportNFe* i, bool prEntrada) {
    TImportacaoMovProPadrao* W = prEntrada ? static_cast<TImportacaoMovProPadrao*>(i->ImportacaoMovProEnt)
                                           : static_cast<TImportacaoMovProPadrao*>(i->ImportacaoMovProSai);
    return W->GetDAOMovProd()->GetDescontoIcmsDifal();
  };
  TXMLImportNFe* i = Importa(1, {ComDifal(NotaLinhas(cEmpresa, cFornecedor, 990, cLinhas, "0.00", "100.00"),
                                          "vICMSUFDest", "10.00")});
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(Parte(i, false), Currency(4));
  EXPECT_EQ(SaidasGuardadas(1)[0], "990|100,00|0");
  ConfereLivros();
  i = Importa(1, {ComDifal(NotaLinhas(cFornecedor, cEmpresa, 991, cLinhas, "0.00", "100.00"), "vICMSUFRemet", "3.00")});
  EXPECT_EQ(Parte(i, true), Currency(1.2));
  ConfereLivros();
  // The destination's DIFAL is not an entry's; no DIFAL; a note of total 0.
  i = Importa(2, {ComDifal(NotaLinhas(cFornecedor, cOutra, 992, cLinhas, "0.00", "100.00"), "vICMSUFDest", "10.00")});
  EXPECT_EQ(Parte(i, true), Currency());
  i = Importa(2, {ComDifal(NotaLinhas(cOutra, cFornecedor, 993, cLinhas, "0.00", "0.00"), "vICMSUFDest", "10.00")});
  EXPECT_EQ(Parte(i, false), Currency());
  ConfereLivros();
}


// Participants the run registers are the run's own: an entry and the service entries of conjugated
// notes that name them are not inconsistent in the review, and every document is stored with the
// participant of its CNPJ. Again (all stored) and for another company with a participant of its own.
TEST_F(XMLImportNFeSessao, HeadersOfARunSeeTheParticipantsItRegisters) {
  const char* const cCliente = "99888777000282";
  auto Participantes = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'SER', h.BDNUMDOCINI, h.BDTIPLAN, t.BDCGCTER from OKA_EMP_TMOVSER h join TTERCEIRO t on "
                  "t.BDCODTER = h.BDCODTER where h.BDCODEMP = " + e + " union all select 'ENT', h.BDNUMDOCINI, 1, "
                  "t.BDCGCTER from OKA_EMP_TMOVENT h join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = " +
                  e + " union all select 'SAI', h.BDNUMDOCINI, 0, t.BDCGCTER from OKA_EMP_TMOVSAI h join TTERCEIRO t "
                  "on t.BDCODTER = h.BDCODTER where h.BDCODEMP = " + e + " order by 1, 2");
  };
  auto SemParticipanteInconsistente = [](TXMLImportNFe* i) {
    for (const auto& m : Mensagens(i)) EXPECT_EQ(m.find("participante"), std::string::npos) << m;
  };
  const std::vector<std::string> wNotas = {NotaConjugada(cFornecedor, cEmpresa, 990, "5933"),
                                           NotaConjugada(cEmpresa, cCliente, 991, "5933")};
  const std::vector<std::string> cEsperado = {"ENT|990|1|12.345.678/0004-38", "SAI|991|0|99.888.777/0002-82",
                                              "SER|990|1|12.345.678/0004-38", "SER|991|0|99.888.777/0002-82"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TXMLImportNFe* i = Importa(1, wNotas);
    ASSERT_NE(i, nullptr);
    SemParticipanteInconsistente(i);
    EXPECT_EQ(Participantes(1), cEsperado) << wVez;
    EXPECT_EQ(Conta("TTERCEIRO"), 2) << wVez;
    ConfereLivros();
  }
  // Another company: its supplier is new to the database, the customer already stored.
  TXMLImportNFe* i = Importa(2, {NotaConjugada("55666777000696", cOutra, 992, "5933"),
                                 NotaConjugada(cOutra, cCliente, 993, "5933")});
  ASSERT_NE(i, nullptr);
  SemParticipanteInconsistente(i);
  EXPECT_EQ(Participantes(2), (std::vector<std::string>{"ENT|992|1|55.666.777/0006-96", "SAI|993|0|99.888.777/0002-82",
                                                        "SER|992|1|55.666.777/0006-96", "SER|993|0|99.888.777/0002-82"}));
  EXPECT_EQ(Participantes(1), cEsperado);
  EXPECT_EQ(Conta("TTERCEIRO"), 3);
  ConfereLivros();
}

// The IBS/CBS group of an item: classification, base, state, municipal and CBS rates and values (no
// effective rates: the rows take the current ones).
std::string ComIBSCBS(std::string prNota, int prItem, const char* prClasse, const char* prBase, const char* prUF,
                      const char* prMun, const char* prCBS) {
  const auto d = prNota.find("<det nItem=\"" + std::to_string(prItem) + "\">");
  const auto i = prNota.find("</imposto>", d);
  auto g = [](const char* prTag, const char* prAliq, const char* prValor, const char* v) {
    return std::string("<") + prTag + "><" + prAliq + ">" + v + "</" + prAliq + "><" + prValor + ">" + v + "</" + prValor +
           "></" + prTag + ">";
  };
  return prNota.insert(i, std::string("<IBSCBS><CST>000</CST><cClassTrib>") + prClasse + "</cClassTrib><gIBSCBS><vBC>" +
                              prBase + "</vBC>" + g("gIBSUF", "pIBSUF", "vIBSUF", prUF) +
                              g("gIBSMun", "pIBSMun", "vIBSMun", prMun) + g("gCBS", "pCBS", "vCBS", prCBS) +
                              "</gIBSCBS></IBSCBS>");
}

// A company without ICMS SPED configuration keeps product lines on a side only when its parameter
// of that side says "TRUE" (any case): here entries do ("true") and exits do not ("False"). The exit's
// item lines get one IBS/CBS row per product that has a classification, ordered by the item line of
// its nature and the product's place in the note, the rate applied being the current one; its
// product lines (and what hangs below them) are not kept. Again: nothing new. Another company
// without parameters keeps no product lines on either side.
TEST_F(XMLImportNFeSessao, SidesWithoutProductLinesGetIBSCBSRowsOfTheirItemLines) {
  SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDLANPROENT = 'true', BDLANPROSAI = 'False' WHERE BDCODEMP = 1");
  SQL("DELETE FROM OKA_EMP_TPARLANCAMENTOS WHERE BDCODEMP = 2");
  SQL("INSERT INTO OKA_BASE_TCLASSTRIB (BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS) VALUES ('000001', '11', '200')");
  auto wNota = [](const std::string& prEmit, const std::string& prDest, int prNumero) {
    std::string n = NotaLinhas(prEmit, prDest, prNumero,
                               {{"A1", "5102", "1", "100.00", "0.00", ""}, {"B2", "5102", "1", "50.00", "0.00", ""},
                                {"C3", "5405", "2", "30.00", "0.00", ""}},
                               "0.00", "180.00");
    n = ComIBSCBS(n, 1, "000001", "100.00", "0.10", "0.05", "0.90");
    return ComIBSCBS(n, 3, "999999", "30.00", "0.10", "0.05", "0.90");
  };
  auto IBSCBS = [&](const char* prLado, int prEmp) {
    const std::string l = prLado, e = std::to_string(prEmp);
    return Linhas("select h.BDNUMDOCINI, i.BDCODNAT, r.BDORDEMLAN, r.BDCCLASSTRIB, r.BDCST, r.BDBASECALCULO, "
                  "r.BDIBS_UF_ALIQ_APLICADA, r.BDIBS_UF_VALOR, r.BDIBS_MUN_ALIQ_APLICADA, r.BDIBS_MUN_VALOR, "
                  "r.BDCBS_ALIQ_APLICADA, r.BDCBS_VALOR from OKA_EMP_TMOV" + l + "_IBSCBS r join OKA_EMP_TMOV" + l +
                  " h on h.BDCODEMP = r.BDCODEMP and h.BDCHAVE = r.BDCHAVE join OKA_EMP_TMOV" + l + "ITENS i on "
                  "i.BDCODEMP = r.BDCODEMP and i.BDCHAVE = r.BDCHAVE and i.BDORDEM = r.BDORDEM where r.BDCODEMP = " +
                  e + " order by 1, 3");
  };
  auto Itens = [&](const char* prLado, int prEmp) {
    const std::string l = prLado;
    return Linhas("select h.BDNUMDOCINI, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOV" + l + "ITENS i join OKA_EMP_TMOV" +
                  l + " h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, 2");
  };
  const std::string cCliente = "99888777000282";
  const std::vector<std::string> wArquivos = {wNota(cFornecedor, cEmpresa, 1201), wNota(cEmpresa, cCliente, 1202)};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TXMLImportNFe* i = Importa(1, wArquivos);
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(i->FSemProdutoEnt);
    EXPECT_TRUE(i->FSemProdutoSai);
    EXPECT_TRUE(i->FImportacaoSemProduto);
    // The entry keeps its three product lines and gets no IBS/CBS rows.
    EXPECT_EQ(Conta("OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 3) << wVez;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT_IBSCBS where BDCODEMP = 1"), 0) << wVez;
    EXPECT_EQ(Itens("ENT", 1), (std::vector<std::string>{"1201|1102000|150,00", "1201|1403000|30,00"})) << wVez;
    // The exit: item lines as ever, IBS/CBS rows of products 1 and 3, no product lines.
    EXPECT_EQ(Itens("SAI", 1), (std::vector<std::string>{"1202|5102000|150,00", "1202|5405000|30,00"})) << wVez;
    EXPECT_EQ(IBSCBS("SAI", 1),
              (std::vector<std::string>{"1202|5102000|1|11|200|100,00|0,10|0,10|0,05|0,05|0,90|0,90",
                                        "1202|5405000|3|-|-|30,00|0,10|0,10|0,05|0,05|0,90|0,90"}))
        << wVez;
    EXPECT_EQ(Conta("OKA_EMP_TMOVPROSAI where BDCODEMP = 1"), 0) << wVez;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_IBSCBS_TEMP"), 0) << wVez;
    ConfereLivros();
  }
  // Another company: both sides without product lines, the same rows whichever side.
  TXMLImportNFe* i = Importa(2, {wNota(cFornecedor, cOutra, 1301), wNota(cOutra, cCliente, 1302)});
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->FSemProdutoEnt);
  EXPECT_TRUE(i->FSemProdutoSai);
  EXPECT_EQ(Conta("OKA_EMP_TMOVPROENT where BDCODEMP = 2") + Conta("OKA_EMP_TMOVPROSAI where BDCODEMP = 2"), 0);
  EXPECT_EQ(IBSCBS("ENT", 2), (std::vector<std::string>{"1301|1102000|1|11|200|100,00|0,10|0,10|0,05|0,05|0,90|0,90",
                                                        "1301|1403000|3|-|-|30,00|0,10|0,10|0,05|0,05|0,90|0,90"}));
  EXPECT_EQ(IBSCBS("SAI", 2), (std::vector<std::string>{"1302|5102000|1|11|200|100,00|0,10|0,10|0,05|0,05|0,90|0,90",
                                                        "1302|5405000|3|-|-|30,00|0,10|0,10|0,05|0,05|0,90|0,90"}));
  EXPECT_EQ(Itens("ENT", 2), (std::vector<std::string>{"1301|1102000|150,00", "1301|1403000|30,00"}));
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI_IBSCBS where BDCODEMP = 1"), 2);
  ConfereLivros();
}

// An entry's product lines as stored, each value in the kind of its column: the IBS/CBS amounts
// of a line that carries them and 0 (never null) on one without, the class of taxation as text; the
// original-tax rows with the registry's codes kept as text. The road keeps no rows of several ICMS
// rates. A second run replaces the note with the same rows; another company gets the same rows.
TEST_F(XMLImportNFeSessao, ProductLinesKeepEachValueInTheKindOfItsColumnWithOrWithoutIBSCBS) {
  SQL("INSERT INTO OKA_BASE_TCLASSTRIB (BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS) VALUES ('000001', '11', '200')");
  auto wNota = [](const std::string& prDest, int prNumero) {
    std::string n = NotaLinhas(cFornecedor, prDest, prNumero,
                               {{"A1", "5102", "2", "100.00", "0.00", "100.00|18.00|18.00"},
                                {"B2", "5102", "1", "50.00", "0.00", "40.00|12.3456|4.94"},
                                {"C3", "5102", "1", "30.00", "0.00", "30.00|18.00|5.40"}},
                               "0.00", "180.00");
    return ComIBSCBS(n, 2, "000001", "50.00", "0.10", "0.05", "0.90");
  };
  auto Guardadas = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    const std::string cNota = " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " + e;
    for (const std::string& q :
         {"select h.BDNUMDOCINI, p.BDORDEM, p.BDORDEMPRO, p.BDVLRITEM, p.BDALIQICMS, p.BDIBS_CBS_BASE, "
          "p.BDIBS_UF_ALIQ_UF, p.BDIBS_UF_VALOR_UF, p.BDIBS_MUN_VALOR_MUNICIP, p.BDIBS_CBS_ALIQ_CBS, "
          "p.BDIBS_CBS_VALOR_CBS, p.BDIBS_MONO_VALOR, p.BDCBS_PRES_VALOR, p.BDIS_VALOR_TOTAL, "
          "p.BDIBS_CBS_CODCCLASSTRIB, p.BDIBS_CBS_CST from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT" + cNota +
              " order by 1, 2, 3",
          "select h.BDNUMDOCINI, p.BDORDEM, p.BDORDEMHIST, p.BDCODPRODARQ, p.BDALIQICMS, p.BDVLRICMS, p.BDCODCSTICMS, "
          "p.BDNCMPROD, p.BDCODUNIMED from OKA_EMP_TMOVPROENTIMPORI p join OKA_EMP_TMOVENT" + cNota + " order by 1, 2, 3"})
      for (const auto& l : Linhas(q)) r.push_back(l);
    return r;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_NE(Importa(1, {wNota(cEmpresa, 1401)}), nullptr);
    const std::vector<std::string> wGuardadas = Guardadas(1);
    EXPECT_EQ(wGuardadas,
              (std::vector<std::string>{
                  "1401|1|1|100,00|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|-|-",
                  "1401|1|2|50,00|12,35|50,00|0,10|0,10|0,05|0,90|0,90|0,00|0,00|0,00|11|200",
                  "1401|1|3|30,00|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|-|-",
                  "1401|1|1|A1|18,00|18,00|1|22021000|1", "1401|1|2|B2|12,35|4,94|1|22021000|1",
                  "1401|1|3|C3|18,00|5,40|1|22021000|1"}))
        << wVez;
    ConfereLivros();
  }
  ASSERT_NE(Importa(2, {wNota(cOutra, 1401)}), nullptr);
  EXPECT_EQ(Guardadas(2), Guardadas(1));
  EXPECT_EQ(Conta("OKA_EMP_TMOVPROENT where BDCODEMP = 2"), 3);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENTVARALIQ"), 0);
  ConfereLivros();
}

// The substituted ST of an incoming line: base = retained base - (product - retained base x rate) x
// 100 / (100 - rate), value = base x rate; a rate of 100 % or more (the formula would divide by
// zero), or a value not above 0, substitutes nothing.
TEST_F(XMLImportNFeSessao, TheSubstitutedSTOfAnIncomingLine) {
  const struct {
    double Base, Aliquota, Produto, BaseSub, AliqSub, ValorSub;
  } cCasos[] = {{150, 18, 100, 60.9756, 18, 10.9756}, {150, 100, 100, 0, 0, 0}, {150, 120, 100, 0, 0, 0},
                {100, 18, 100, 0, 0, 0},              {50, 0, 100, 0, 0, 0},    {0, 18, 100, 0, 0, 0}};
  for (const auto& c : cCasos) {
    const auto r = TXMLImportNFe::CalculaSTSubstituido(Currency(c.Base), Currency(c.Aliquota), Currency(c.Produto));
    EXPECT_EQ(r.Base, Currency(c.BaseSub)) << c.Base << "/" << c.Aliquota;
    EXPECT_EQ(r.Aliquota, Currency(c.AliqSub)) << c.Base << "/" << c.Aliquota;
    EXPECT_EQ(r.Valor, Currency(c.ValorSub)) << c.Base << "/" << c.Aliquota;
  }
}

// Through the import: a company that computes it gets the substituted ST on its entry's product
// lines, the rate from the line, else from its NCM; a rate of 100 % gives none; a company without
// the option gets none. A second run stores nothing again.
TEST_F(XMLImportNFeSessao, EntriesOfACompanyThatComputesItCarryTheSubstitutedST) {
  SQL("UPDATE TEMPRESAS SET BDCALCSTIMPSUB = 'TRUE', BDSTRET = 0 WHERE BDCODEMP = 1");
  SQL("INSERT INTO TNCM (BDNCMPROD, BDALIQICMSSTRET) VALUES (22021000, 12)");
  auto wNota = [](const std::string& prEmit, const std::string& prDest, int prNumero) {
    std::string n = NotaLinhas(prEmit, prDest, prNumero,
                               {{"A1", "5405", "1", "100.00", "0.00", ""}, {"B2", "5405", "1", "50.00", "0.00", ""},
                                {"C3", "5405", "1", "10.00", "0.00", ""}},
                               "0.00", "160.00");
    const char* const cRetido[] = {"<vBCSTRet>150.00</vBCSTRet><pST>18.00</pST><vICMSSTRet>27.00</vICMSSTRet>",
                                   "<vBCSTRet>80.00</vBCSTRet><pST>0.00</pST><vICMSSTRet>9.60</vICMSSTRet>",
                                   "<vBCSTRet>20.00</vBCSTRet><pST>100.00</pST><vICMSSTRet>20.00</vICMSSTRet>"};
    for (int k = 1; k <= 3; ++k) {
      const auto d = n.find("<det nItem=\"" + std::to_string(k) + "\">");
      n.insert(n.find("</imposto>", d), std::string("<ICMS><ICMS60><orig>0</orig><CST>60</CST>") + cRetido[k - 1] +
                                            "</ICMS60></ICMS>");
    }
    return n;
  };
  auto Substituido = [&](int prEmp) {
    return Linhas("select p.BDORDEMPRO, p.BDBCSTSUBSTITUIDO, p.BDALIQSTSUBSTITUIDO, p.BDVLRSTSUBSTITUIDO from "
                  "OKA_EMP_TMOVPROENT p where p.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  };
  // Line 2: x = 80 x 12 % = 9.60, y = (50 - 9.60) x 100 / 88 = 45.9091, base 34.0909, value 4.0909.
  const std::vector<std::string> cEsperado = {"1|60,98|18,00|10,98", "2|34,09|12,00|4,09", "3|0,00|0,00|0,00"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_NE(Importa(1, {wNota(cFornecedor, cEmpresa, 1401)}), nullptr);
    EXPECT_EQ(Substituido(1), cEsperado) << wVez;
    EXPECT_EQ(Valor("select cast(sum(BDVLRSTSUBSTITUIDO) * 10000 as integer) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"),
              150665) << wVez;
    ConfereLivros();
  }
  ASSERT_NE(Importa(2, {wNota(cFornecedor, cOutra, 1401)}), nullptr);
  EXPECT_EQ(Substituido(2), (std::vector<std::string>{"1|-|-|-", "2|-|-|-", "3|-|-|-"}));
  EXPECT_EQ(Substituido(1), cEsperado);
  ConfereLivros();
}

// A product takes the service type of the nature its line is written with, 1 when the nature gives
// none; stored with the new product, kept on a second run, each company's own product.
TEST_F(XMLImportNFeSessao, AProductTakesTheServiceTypeOfItsLinesNature) {
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCODTIPOSER) VALUES (1102000, '1102', 7)");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCODTIPOSER) VALUES (1403000, '1403', 0)");
  const std::string wNota = NotaLinhas(cFornecedor, cEmpresa, 1501,
                                       {{"A1", "5102", "1", "100.00", "0.00", ""}, {"B2", "5405", "1", "50.00", "0.00", ""}},
                                       "0.00", "150.00");
  auto Tipos = [&](int prEmp) {
    return Linhas("select BDCODSAIDA, BDCODTIPOSER from TCADPRO_VINC where BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ASSERT_NE(Importa(1, {wNota}), nullptr);
    EXPECT_EQ(Tipos(1), (std::vector<std::string>{"A1|7", "B2|1"})) << wVez;
    ConfereLivros();
  }
  ASSERT_NE(Importa(2, {NotaLinhas(cFornecedor, cOutra, 1501, {{"A1", "5405", "1", "10.00", "0.00", ""}}, "0.00", "10.00")}),
            nullptr);
  EXPECT_EQ(Tipos(2), (std::vector<std::string>{"A1|1"}));
  EXPECT_EQ(Tipos(1), (std::vector<std::string>{"A1|7", "B2|1"}));
  ConfereLivros();
}

// Runs whose review screen is closed without confirming leave their notes staged on the connection;
// the next confirmed run stores exactly its own exits and entries, each with its own item and product
// lines (none added onto a staged row of the abandoned runs), for another company too.
TEST_F(XMLImportNFeSessao, RunsAbandonedBeforeTheirReviewLeaveNothingToTheNextRun) {
  int wAbertas = 0;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela&) { ++wAbertas; });
  struct TRodada {
    int Empresa;
    int Saida, Entrada;  // note numbers
    bool Abandona;
  };
  const TRodada cRodadas[] = {
      {1, 900, 950, true}, {1, 901, 951, false}, {1, 902, 952, true}, {1, 903, 953, true},
      {1, 904, 954, false}, {2, 910, 960, true}, {2, 911, 961, false},
  };
  for (const auto& r : cRodadas) {
    const char* wEmp = r.Empresa == 1 ? cEmpresa : cOutra;
    Importa(r.Empresa, {Nota(wEmp, cFornecedor, r.Saida), Nota(cFornecedor, wEmp, r.Entrada)}, r.Abandona);
  }
  EXPECT_EQ(wAbertas, 4);
  const std::vector<std::string> cSaidas1 = {"901|100,00|0", "904|100,00|0", "901|1|5102000|100,00",
                                             "904|1|5102000|100,00"};
  auto wSo = [](const std::vector<std::string>& prLinhas, size_t prAte) {
    return std::vector<std::string>(prLinhas.begin(), prLinhas.begin() + static_cast<long>(std::min(prAte, prLinhas.size())));
  };
  const auto s1 = SaidasGuardadas(1);
  EXPECT_EQ(wSo(s1, 4), cSaidas1);
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, count(*), sum(i.BDVLRCONTAB) from OKA_EMP_TMOVENT h join OKA_EMP_TMOVENTITENS "
                   "i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE group by h.BDCODEMP, h.BDNUMDOCINI order by "
                   "h.BDCODEMP, h.BDNUMDOCINI"),
            (std::vector<std::string>{"951|1|100,00", "954|1|100,00", "961|1|100,00"}));
  EXPECT_EQ(Linhas("select h.BDCODEMP, h.BDNUMDOCINI, count(*), sum(p.BDVLRITEM) from OKA_EMP_TMOVSAI h join "
                   "OKA_EMP_TMOVPROSAI p on p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE group by h.BDCODEMP, "
                   "h.BDNUMDOCINI order by 1, 2"),
            (std::vector<std::string>{"1|901|1|100,00", "1|904|1|100,00", "2|911|1|100,00"}));
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI"), 3);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 3);
  ConfereLivros();
  // The same notes again, confirmed: nothing is stored twice.
  Importa(1, {Nota(cEmpresa, cFornecedor, 904), Nota(cFornecedor, cEmpresa, 954)});
  EXPECT_EQ(SaidasGuardadas(1), s1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 3);
  ConfereLivros();
}

// The unattended run stages its entries in the run's session, flushed in packets, while the host's
// review screen keeps them in memory: the same files store the same rows either way. Notes of
// several lines of several natures, a Simples Nacional issuer's lines, the notes' installments or
// the company's automatic ones, more notes than two packets, a note given twice; each path into its own company, twice
// (the second run stores nothing more), nothing left staged, ledger and orphan checks.
TEST_F(XMLImportNFeSessao, EntriesStagedByTheUnattendedRunStoreTheRowsOfTheRunInMemory) {
  // Every column of the entries' stored tree but the company, the keys and the moments of writing,
  // each row named by its note's number.
  auto Arvore = [&](int prEmp) {
    std::vector<std::string> r;
    const std::string e = std::to_string(prEmp);
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVPROENTIMPORI",
                          "OKA_EMP_TMOVENTSN", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TC100ENT", "OKA_EMP_TMOVENTRET"}) {
      std::string wColunas;
      for (const auto& c : FBanco.Conexao().ConsultaSQL(
               std::string("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '") + t +
               "' order by RDB$FIELD_POSITION")) {
        const std::string n = c[0].AsString();
        if (n == "BDCODEMP" || n == "BDCHAVE" || n.rfind("BDDATAINCLU", 0) == 0 || n.rfind("BDHORAINCLU", 0) == 0 ||
            n == "BDDATALAN" || n == "BDHORALAN")
          continue;
        // The taxes as read keep the file's product code in another column when staged, and no
        // running link number nor participant (as their writer is meant to): the code is compared.
        const bool wLidos = std::string(t) == "OKA_EMP_TMOVPROENTIMPORI";
        if (wLidos && (n == "BDCODSAIDA" || n == "BDORDVINCPRO" || n == "BDCNPJTER" || n == "BDIETER" || n == "BDNOMETER"))
          continue;
        if (wLidos && n == "BDCODPRODARQ") {
          wColunas += ", coalesce(t.BDCODPRODARQ, t.BDCODSAIDA)";
          continue;
        }
        // A product by the registry's code of its company (each company registers its own).
        wColunas += n == "BDCODPROD" ? ", (select v.BDCODSAIDA from TCADPRO_VINC v where v.BDCODEMP = t.BDCODEMP and "
                                       "v.BDCODPROD = t.BDCODPROD)"
                                     : ", t." + n;
      }
      for (const auto& l : Linhas(std::string("select '") + t + "', h.BDNUMDOCINI" + wColunas + " from " + t +
                                  " t join OKA_EMP_TMOVENT h on h.BDCODEMP = t.BDCODEMP and h.BDCHAVE = t.BDCHAVE "
                                  "where t.BDCODEMP = " + e + " order by 2" + wColunas))
        r.push_back(l);
    }
    return r;
  };
  auto SN = [](std::string prNota) {
    const auto i = prNota.find("</emit>");
    prNota.insert(i, "<CRT>1</CRT>");
    const auto d = prNota.find("</prod>") + 7;
    return prNota.substr(0, d) +
           "<imposto><ICMS><ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.50</pCredSN>"
           "<vCredICMSSN>2.50</vCredICMSSN></ICMSSN101></ICMS></imposto>" + prNota.substr(d);
  };
  auto Notas = [&](const std::string& prDest, int prBase) {
    std::vector<std::string> r;
    const int wQtd = 2 * TXMLImportNFe::cPacoteEntradas + 3;
    for (int n = 0; n < wQtd; ++n) {
      const int k = prBase + n;
      switch (n % 3) {
        case 0:
          r.push_back(NotaLinhas(cFornecedor, prDest, k,
                                 {{"A1", "5102", "2", "60.00", "1.00", "60.00|18.00|10.80"},
                                  {"B2", "5405", "1", "25.50", "0.50", ""},
                                  {"C3", "6102", "3", "14.49", "0.00", "14.49|12.00|1.74", "0.99"}},
                                 "1.50", "101.50"));
          break;
        case 1: r.push_back(SN(Nota("55666777000696", prDest, k))); break;
        default: r.push_back(Nota(cFornecedor, prDest, k));
      }
    }
    // A note given again in the run is stored once (the staged copy leaves the session).
    r.push_back(r[1]);
    return r;
  };
  std::vector<std::string> wLinhasRevisao;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhasRevisao));
  struct TCaso {
    const char* Nome;
    bool ParcelasAutomaticas;
    int Base;
  };
  for (const TCaso& c : {TCaso{"parcelas das notas", false, 1000}, TCaso{"parcelas automáticas", true, 2000}}) {
    SQL(std::string("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = '") + (c.ParcelasAutomaticas ? "TRUE" : "FALSE") +
        "', BDCODIGOPLA = " + (c.ParcelasAutomaticas ? "3" : "NULL"));
    SQL("UPDATE OR INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES "
        "(3, '3x', 3, 30) MATCHING (BDCODIGOPLA)");
    std::vector<std::string> wSessao, wMemoria;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      // Company 1 as the command line runs (staged), company 2 through the host's screen (in memory).
      TXMLImportNFe* i = nullptr;
      {
        teste::TExecucaoDesassistida wDesassistida;
        i = Importa(1, Notas(cEmpresa, c.Base));
      }
      ASSERT_NE(i, nullptr);
      EXPECT_TRUE(i->GetEntradasNaSessao()) << c.Nome;
      // No finding but the notes stored before (the companies keep no on-line accounting plan: the
      // staged entries are no more told of it than those held in memory) and the interstate CFOP of
      // the third line corrected to the supplier's state.
      for (const auto& m : Mensagens(i))
        if (m.find("já lançada") == std::string::npos && m.find("CFOP 6102 do item 3") == std::string::npos)
          ADD_FAILURE() << c.Nome << ": " << m;
      i = Importa(2, Notas(cOutra, c.Base), true);
      ASSERT_NE(i, nullptr);
      EXPECT_FALSE(i->GetEntradasNaSessao()) << c.Nome;
      const auto s = Arvore(1), m = Arvore(2);
      if (wVez == 1) {
        wSessao = s;
        wMemoria = m;
      }
      EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI >= '" + std::to_string(c.Base) +
                      "' and BDNUMDOCINI < '" + std::to_string(c.Base + 1000) + "'"),
                2 * TXMLImportNFe::cPacoteEntradas + 3)
          << c.Nome;
      EXPECT_GT(Conta("OKA_EMP_TMOVENTPAR where BDCODEMP = 1"), 0) << c.Nome;
      EXPECT_EQ(s, m) << c.Nome << ", vez " << wVez;
      // The second run changes neither company.
      EXPECT_EQ(s, wSessao) << c.Nome << ", vez " << wVez;
      EXPECT_EQ(m, wMemoria) << c.Nome << ", vez " << wVez;
      for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP",
                            "TMP_OKA_EMP_TMOVENTPAR_TEMP", "TMP_OKA_EMP_TMOVENTSN_TEMP", "TMP_OKA_EMP_TC100ENT_TEMP"})
        EXPECT_EQ(Conta(t), 0) << t;
      EXPECT_TRUE(wLinhasRevisao.empty());
      ConfereLivros();
    }
  }
}

}  // namespace XMLImportNFeSessaoTest_



namespace XMLImportNFeSessaoTest_ {

// A period lock (company, system, process or NULL, first and last day, user or NULL), as the host's
// lock screen keeps it.
void Bloqueia(TConexaoBanco& prCon, int prCodigo, int prEmp, int prSistema, const char* prProcesso, const char* prIni,
              const char* prFim, const char* prUsuario = "NULL") {
  prCon.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM, "
                "BDCODUSU) VALUES (" + std::to_string(prCodigo) + ", " + std::to_string(prEmp) + ", " +
                std::to_string(prSistema) + ", " + (prProcesso ? QuotedStr(prProcesso) : std::string("NULL")) + ", '" +
                prIni + "', '" + prFim + "', " + prUsuario + ")");
}

TEST_F(XMLImportNFeSessao, StagedEntriesOfALockedPeriodAreToldAsTheEntriesHeldInMemory) {
  // Notes on the days around the locks, over more than two packets.
  const char* const cDias[] = {"2024-02-29", "2024-03-01", "2024-03-15", "2024-03-31", "2024-04-01", "2024-04-10"};
  auto Notas = [&](const std::string& prDest) {
    std::vector<std::string> r;
    for (int n = 0; n < 2 * TXMLImportNFe::cPacoteEntradas + 3; ++n) {
      std::string t = Nota(cFornecedor, prDest, 3000 + n);
      const auto p = t.find("<dhEmi>") + 7;
      t.replace(p, 10, cDias[n % 6]);
      r.push_back(t);
    }
    return r;
  };
  for (int e : {1, 2}) {
    // March locked for the entries' screen (first and last day inside), 10 April for every process;
    // February locked by another system, 1 April for another user only.
    Bloqueia(FBanco.Conexao(), 10 * e + 1, e, 3, "frLancamentoEntrada", "2024-03-01", "2024-03-31");
    Bloqueia(FBanco.Conexao(), 10 * e + 2, e, 3, nullptr, "2024-04-10", "2024-04-10");
    Bloqueia(FBanco.Conexao(), 10 * e + 3, e, 4, nullptr, "2024-02-01", "2024-02-29");
    Bloqueia(FBanco.Conexao(), 10 * e + 4, e, 3, nullptr, "2024-04-01", "2024-04-01", "9");
  }
  // A company whose locks cover none of the notes' days.
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (3, 'Terceira', "
      "'77888999000262', 3550308, 26)");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES "
      "(3, 190001, 'TRUE', 'TRUE')");
  Bloqueia(FBanco.Conexao(), 31, 3, 3, nullptr, "2024-05-01", "2024-05-31");
  std::vector<std::string> wLinhasRevisao;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhasRevisao));
  // The lock findings of a run, and the stored entries' days.
  auto Bloqueios = [](TXMLImportNFe* i) {
    std::vector<std::string> r;
    for (const auto& m : Mensagens(i))
      if (m.find("bloqueios de lançamentos") != std::string::npos) r.push_back(m);
    std::sort(r.begin(), r.end());
    return r;
  };
  auto Dias = [&](int prEmp) {
    return Linhas("select BDDATAENTRADAENT, count(*) from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(prEmp) +
                  " group by 1 order by 1");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TXMLImportNFe* i = nullptr;
    {
      teste::TExecucaoDesassistida wDesassistida;
      i = Importa(1, Notas(cEmpresa));
    }
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->GetEntradasNaSessao());
    // The notes held by the locks stay staged, and their session is recorded for the next run.
    EXPECT_NE(teste::RestosSessaoTeste(FBanco.Conexao()), std::vector<std::string>{}) << wVez;
    EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(FBanco.Conexao()), "") << wVez;
    const auto wSessao = Bloqueios(i);
    {
      teste::TExecucaoDesassistida wDesassistida;
      i = Importa(3, Notas("77888999000262"));
    }
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(Bloqueios(i), std::vector<std::string>{}) << wVez;
    // What stays staged after another company's run is still recorded for the next run.
    EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(FBanco.Conexao()), "") << wVez;
    i = Importa(2, Notas(cOutra), true);
    ASSERT_NE(i, nullptr);
    ASSERT_FALSE(i->GetEntradasNaSessao());
    const auto wMemoria = Bloqueios(i);
    // The notes of 1, 15 and 31 March and of 10 April (four in each six) are left out of the import,
    // staged or held in memory alike, and told again by the second run (the others are stored
    // already and leave it before any check); the company without locks on those days stores them.
    EXPECT_EQ(wSessao.size(), 68u) << wVez;
    EXPECT_EQ(wSessao, wMemoria) << wVez;
    EXPECT_EQ(Dias(1), Dias(2)) << wVez;
    EXPECT_EQ(Dias(1), (std::vector<std::string>{"29/02/2024|18", "01/04/2024|17"})) << wVez;
    EXPECT_EQ(Dias(3), (std::vector<std::string>{"29/02/2024|18", "01/03/2024|17", "15/03/2024|17", "31/03/2024|17",
                                                 "01/04/2024|17", "10/04/2024|17"}))
        << wVez;
    // The review of the notes held in memory names each note left out, the lock its reason.
    EXPECT_EQ(wLinhasRevisao.size(), 68u) << wVez;
    for (const std::string& l : wLinhasRevisao)
      EXPECT_NE(l.find("não importado: Lançamentos de entrada - chave '"), std::string::npos) << l;
    wLinhasRevisao.clear();
    ConfereLivros();
  }
}

}  // namespace XMLImportNFeSessaoTest_

namespace XMLImportNFeSessaoTest_ {

// With the companies' on-line plan, the entries the host's review screen keeps in memory (confirmed
// by its handler without a screen) post what the entries staged by the unattended run post through
// their session's accounting: notes of several lines and natures, paid at sight or in installments,
// more than two packets; each path into its own company, twice (the second run posts nothing
// again), ledger and orphan checks after each.
TEST_F(XMLImportNFeSessao, EntriesTheHostsScreenKeepsInMemoryPostWhatTheStagedEntriesPost) {
  struct TReferencia {
    TReferencia() { TAmbiente::SetReferenciaAtual(202403); }
    ~TReferencia() { TAmbiente::SetReferenciaAtual(0); }
  } wReferencia;
  SQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, BDTIPOINTCOFINS) "
      "VALUES (1, 0, 0, 0, 0)");
  int wChave = 0;
  for (int n : {1102000, 1403000, 2102000}) {
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) VALUES (" + std::to_string(n) +
        ", '" + std::to_string(n / 1000) + "', 'TRUE') MATCHING (BDCODNAT)");
    // Paid at sight and in installments: purchases against cash and against suppliers.
    for (const char* f : {"NATVLAN", "NATPLAN"})
      SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
          "VALUES (" + std::to_string(++wChave) + ", 1, '" + f + "(" + std::to_string(n) + ")', " +
          std::to_string(1140 + n / 1000000 * 10 + (n / 1000) % 10) + ", " + (f[3] == 'V' ? "1110" : "2110") + ")");
  }
  for (int e : {1, 2}) {
    SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = 1 WHERE BDCODEMP = " + std::to_string(e));
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (" + std::to_string(e) +
        ", 202401, 3, 4)");
  }
  // Every posting of a company, named by its note (never by a key): the note, its link's formula,
  // debit, credit, value, date, and how many postings its transaction holds; sorted.
  auto Lancamentos = [&](int prEmp) {
    auto w = Linhas("select coalesce('ENT ' || h.BDNUMDOCINI || ' ' || t.BDORDEM || ' ' || t.BDFORMULA, 'sem vínculo'), "
                    "coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), cast(l.BDVALOR as numeric(18,2)), "
                    "cast(l.BDDATA as varchar(10)), (select count(*) from QNAB_EMPRESAS_TLAN x where x.BDCODEMP = "
                    "l.BDCODEMP and x.BDTRANSACAO = l.BDTRANSACAO) from QNAB_EMPRESAS_TLAN l left join "
                    "TOL_OKA_EMP_TMOVENT t on t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE left join OKA_EMP_TMOVENT "
                    "h on h.BDCODEMP = t.BDCODEMP and h.BDCHAVE = t.BDCHAVEENT where l.BDCODEMP = " +
                    std::to_string(prEmp));
    std::sort(w.begin(), w.end());
    return w;
  };
  // Notes of three lines (three natures) and of one line, the one-line ones paid at sight.
  auto Notas = [&](const std::string& prDest) {
    std::vector<std::string> r;
    for (int n = 0; n < 2 * TXMLImportNFe::cPacoteEntradas + 3; ++n) {
      if (n % 2 == 0) {
        r.push_back(NotaLinhas(cFornecedor, prDest, 3000 + n,
                               {{"A1", "5102", "2", "60.00", "1.00", "60.00|18.00|10.80"},
                                {"B2", "5405", "1", "25.50", "0.50", ""},
                                {"C3", "6102", "3", "14.49", "0.00", "14.49|12.00|1.74"}},
                               "1.50", "101.49"));
        continue;
      }
      std::string w = Nota(cFornecedor, prDest, 3000 + n);
      const auto c = w.find("<cobr>");
      r.push_back(w.substr(0, c) + w.substr(w.find("</cobr>") + 7));
    }
    return r;
  };
  std::vector<std::string> wLinhasRevisao;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhasRevisao));
  std::vector<std::string> wSessao;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("run " + std::to_string(wVez));
    // Company 1 as the command line runs (staged), company 2 through the host's screen (in memory).
    TXMLImportNFe* i = nullptr;
    {
      teste::TExecucaoDesassistida wDesassistida;
      i = Importa(1, Notas(cEmpresa));
    }
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->GetEntradasNaSessao());
    i = Importa(2, Notas(cOutra), true);
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(i->GetEntradasNaSessao());
    const auto s = Lancamentos(1), m = Lancamentos(2);
    if (wVez == 1) wSessao = s;
    // Every note is posted, by its natures.
    for (const char* f : {"(1102000)", "(1403000)"})
      EXPECT_GT(std::count_if(s.begin(), s.end(), [f](const std::string& l) { return l.find(f) != std::string::npos; }),
                0)
          << f << ::testing::PrintToString(s);
    EXPECT_EQ(m, s) << ::testing::PrintToString(m);
    EXPECT_EQ(s, wSessao);
    EXPECT_TRUE(wLinhasRevisao.empty()) << ::testing::PrintToString(wLinhasRevisao);
    ConfereLivros();
  }
}

}  // namespace XMLImportNFeSessaoTest_

namespace XMLImportNFeSessaoTest_ {

// Two Simples Nacional companies with their own plans import their exits one after the other in one
// process, on both sides of 2018: each item's Simples Nacional row follows its own company's plan,
// as when the company is the only one imported, also when the run's first note is of a year before
// 2018; a second run changes nothing.
TEST_F(XMLImportNFeSessao, SimplesNacionalRowsOfEachCompanyFollowItsOwnPlan) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE', BDCODPLANOCONFSN = 2 WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 2, BDCOMERCIO = 'TRUE', BDCODPLANOCONFSN = 3 WHERE BDCODEMP = 2");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5102000, 'Venda') MATCHING (BDCODNAT)");
  for (const auto& [wPlano, wConf, wBase, wTipo] : std::vector<std::array<int, 4>>{{2, 3, 1, 2}, {3, 5, 2, 3}}) {
    SQL("INSERT INTO OKA_BASE_TPLANOCONFSN (BDCODPLANOCONFSN, BDDESCPLANO) VALUES (" + std::to_string(wPlano) +
        ", 'Plano')");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (" + std::to_string(wPlano) + ", 5102000, 1, " + std::to_string(wConf) + ", " +
        std::to_string(wBase) + ", 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (" + std::to_string(wPlano) + ", 5102000, 1, " +
        std::to_string(wConf) + ", 1, 4, " + std::to_string(wTipo) + ")");
  }
  // The exit of the company on a day of the year given.
  auto Saida = [&](int prEmp, int prNumero, const std::string& prAno) {
    std::string n = Nota(prEmp == 1 ? cEmpresa : cOutra, cFornecedor, prNumero);
    for (const char* d : {"<dhEmi>2024", "<dhRecbto>2024"}) {
      const auto p = n.find(d) + std::string(d).size() - 4;
      n.replace(p, 4, prAno);
    }
    return n;
  };
  auto Linhas_SN = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, s.BDORDEM, s.BDCODBASESN, s.BDCODCONFSN, s.BDCODPLANOCONFSN, "
                  "s.BDCODTIPOIMPICMS, s.BDVLRBASE from OKA_EMP_TMOVSAISN s join OKA_EMP_TMOVSAI h on "
                  "h.BDCODEMP = s.BDCODEMP and h.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2");
  };
  const std::vector<std::string> cEsperado[] = {
      {"801|1|1|3|2|2|100,00", "802|1|1|3|2|2|100,00"},
      {"801|1|2|5|3|3|100,00", "802|1|2|5|3|3|100,00"},
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    for (int wEmp : {1, 2}) {
      teste::TExecucaoDesassistida wDesassistida;
      ASSERT_NE(Importa(wEmp, {Saida(wEmp, 801, "2017"), Saida(wEmp, 802, "2024")}), nullptr);
    }
    for (int wEmp : {1, 2}) EXPECT_EQ(Linhas_SN(wEmp), cEsperado[wEmp - 1]) << "empresa " << wEmp << ", vez " << wVez;
    ConfereLivros();
  }
}

}  // namespace XMLImportNFeSessaoTest_

namespace XMLImportNFeSessaoTest_ {

// The participant of an entry staged by the unattended run is the one its document names when the
// review confirms: the lowest code of a participant registered twice (though the run's registry finds
// the other one first), a participant new to the database the run registers, and a participant
// another road registers while the run is under way (with a code below the run's own). An entry of a
// locked period stays staged, its participant given in the session as for every staged entry before.
// Again (nothing more stored, the locked one staged again), then another company with the same
// suppliers; ledger and orphan checks after each.
TEST_F(XMLImportNFeSessao, StagedEntriesTakeTheParticipantTheirDocumentNamesAtTheConfirm) {
  const char* const cNovo = "55666777000696";
  const char* const cOutroCaminho = "66777888000181";
  // Registered twice: the higher code first in the registry's order.
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (900, 'Fornecedor B', "
      "'12.345.678/0004-38', 3550308)");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (800, 'Fornecedor A', "
      "'12.345.678/0004-38', 3550308)");
  // Another road registers the third supplier as soon as the run stages its note.
  SQL("CREATE TRIGGER TG_TESTE_OUTRO_CAMINHO FOR TMP_OKA_EMP_TMOVENT_TEMP AFTER INSERT AS BEGIN "
      "IF (NEW.BDCNPJ = '66.777.888/0001-81') THEN UPDATE OR INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, "
      "BDCODCID) VALUES (50, 'Outro caminho', '66.777.888/0001-81', 3550308) MATCHING (BDCODTER); END");
  for (int e : {1, 2}) Bloqueia(FBanco.Conexao(), 40 + e, e, 3, nullptr, "2024-04-10", "2024-04-10");
  auto Notas = [&](const std::string& prDest, int prBase) {
    std::string wBloqueada = Nota(cFornecedor, prDest, prBase + 3);
    wBloqueada.replace(wBloqueada.find("<dhEmi>") + 7, 10, "2024-04-10");
    return std::vector<std::string>{Nota(cFornecedor, prDest, prBase), Nota(cNovo, prDest, prBase + 1),
                                    Nota(cOutroCaminho, prDest, prBase + 2), wBloqueada};
  };
  auto Guardadas = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, h.BDCODTER from OKA_EMP_TMOVENT h where h.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1");
  };
  auto Retidas = [&] {
    return Linhas("select BDCODEMP, BDNUMDOCINI, BDCODTER, BDINCONSISTENTE from TMP_OKA_EMP_TMOVENT_TEMP order by 1, 2");
  };
  auto Importa1 = [&](int prEmp, const std::string& prDest, int prBase) {
    teste::TExecucaoDesassistida wDesassistida;
    TXMLImportNFe* i = Importa(prEmp, Notas(prDest, prBase));
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->GetEntradasNaSessao());
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Importa1(1, cEmpresa, 710);
    const std::string wNovo = std::to_string(Valor("select BDCODTER from TTERCEIRO where BDCGCTER = '55.666.777/0006-96'"));
    EXPECT_EQ(Guardadas(1), (std::vector<std::string>{"710|800", "711|" + wNovo, "712|50"})) << wVez;
    EXPECT_EQ(Retidas(), std::vector<std::string>{"1|713|800|1"}) << wVez;
    // The run registered the third supplier itself as well: two codes of one document.
    EXPECT_EQ(Conta("TTERCEIRO where BDCGCTER = '66.777.888/0001-81'"), 2) << wVez;
    EXPECT_EQ(Conta("TTERCEIRO"), 5) << wVez;
    ConfereLivros();
  }
  Importa1(2, cOutra, 720);
  const std::string wNovo = std::to_string(Valor("select BDCODTER from TTERCEIRO where BDCGCTER = '55.666.777/0006-96'"));
  EXPECT_EQ(Guardadas(2), (std::vector<std::string>{"720|800", "721|" + wNovo, "722|50"}));
  EXPECT_EQ(Guardadas(1), (std::vector<std::string>{"710|800", "711|" + wNovo, "712|50"}));
  EXPECT_EQ(Retidas(), std::vector<std::string>{"2|723|800|1"});
  EXPECT_EQ(Conta("TTERCEIRO"), 5);
  ConfereLivros();
}

}  // namespace XMLImportNFeSessaoTest_

namespace XMLImportNFeSessaoTest_ {

// The companies' on-line plan 1 posting the entries' value of natures 1101, 1102 and 1403, at sight
// and in installments, under the classification of the entries' value.
void PlanoValorEntradas(TConexaoBanco& prCon) {
  prCon.ExecSQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
                "BDTIPOINTCOFINS) VALUES (1, 0, 0, 0, 0)");
  int wChave = 0;
  for (int n : {1101000, 1102000, 1403000}) {
    prCon.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) VALUES (" +
                  std::to_string(n) + ", '" + std::to_string(n / 1000) + "', 'TRUE') MATCHING (BDCODNAT)");
    for (const char* f : {"NATVLAN", "NATPLAN"})
      prCon.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                    "BDCONTACREDPROV, BDCLASSIFBUSCA) VALUES (" + std::to_string(++wChave) + ", 1, '" + f + "(" +
                    std::to_string(n) + ")', " + std::to_string(1140 + (n / 1000) % 10) + ", " +
                    (f[3] == 'V' ? "1110" : "2110") + ", '03.001.000000002.000000001.A00000111')");
  }
  for (int e : {1, 2}) {
    prCon.ExecSQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = 1 WHERE BDCODEMP = " + std::to_string(e));
    prCon.ExecSQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (" +
                  std::to_string(e) + ", 202401, 3, 4)");
  }
}

// Notes whose lines carry PIS and COFINS withheld by substitution, some added by the issuer to the
// note's value, imported with the companies' on-line plan (company 1 unattended, its entries staged;
// company 2 through the host's review, in memory): the postings of each nature carry the item's
// accounting value with the withheld amounts added. The period re-accounted by the host's process,
// twice: the same postings as at the import, once. Ledger and orphan checks after each step.
TEST_F(XMLImportNFeSessao, TheReaccountingOfNotesWithWithheldPISAndCOFINSAddedPostsWhatTheImportPosted) {
  struct TReferencia {
    TReferencia() { TAmbiente::SetReferenciaAtual(202403); }
    ~TReferencia() { TAmbiente::SetReferenciaAtual(0); }
  } wReferencia;
  PlanoValorEntradas(FBanco.Conexao());
  // Every posting of a company, named by its note: the note, its link's order and formula, debit,
  // credit, value, date; sorted.
  auto Lancamentos = [&](int prEmp) {
    auto w = Linhas("select coalesce('ENT ' || h.BDNUMDOCINI || ' ' || t.BDORDEM || ' ' || t.BDFORMULA, 'sem vínculo'), "
                    "coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), cast(l.BDVALOR as numeric(18,2)), "
                    "cast(l.BDDATA as varchar(10)) from QNAB_EMPRESAS_TLAN l left join TOL_OKA_EMP_TMOVENT t on "
                    "t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE left join OKA_EMP_TMOVENT h on h.BDCODEMP = "
                    "t.BDCODEMP and h.BDCHAVE = t.BDCHAVEENT where l.BDCODEMP = " + std::to_string(prEmp));
    std::sort(w.begin(), w.end());
    return w;
  };
  // A purchase of lines of three CFOP: both groups added, both not added, PIS ST added on an ST
  // line, COFINS ST added alone; one installment of the note's value.
  auto Notas = [&](const char* prDest) {
    teste::nfe::TNota n;
    n.Numero = 4100;
    n.Dest = prDest;
    auto l = [](const char* prCFOP, long long prProd, int prIndPIS, int prIndCOFINS) {
      teste::nfe::TLinhaNota x;
      x.CFOP = prCFOP;
      x.Prod = prProd;
      x.CSTPisCofins = "01";
      if (prIndPIS >= 0) x.AliqPISST = 6500, x.IndSomaPISST = prIndPIS;
      if (prIndCOFINS >= 0) x.AliqCOFINSST = 30000, x.IndSomaCOFINSST = prIndCOFINS;
      return x;
    };
    n.Linhas = {l("5102", 100000, 1, 1), l("5102", 40000, 0, 0), l("5405", 20000, 1, -1), l("5101", 30000, -1, 1)};
    n.Linhas[2].ST = 3600;
    return std::vector<std::string>{teste::nfe::TextoNota(n)};
  };
  std::vector<std::string> wLinhasRevisao;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhasRevisao));
  {
    teste::TExecucaoDesassistida wDesassistida;
    ASSERT_NE(Importa(1, Notas(cEmpresa)), nullptr);
  }
  ASSERT_NE(Importa(2, Notas(cOutra), true), nullptr);
  EXPECT_TRUE(wLinhasRevisao.empty()) << ::testing::PrintToString(wLinhasRevisao);
  ConfereLivros();
  // 1000.00 + 6.50 + 30.00 and 400.00 of 1102; 200.00 + 36.00 + 1.30 of 1403; 300.00 + 9.00 of
  // 1101: the note's value, in installments.
  EXPECT_EQ(Linhas("select cast(h.BDVALORNOTA as numeric(18, 2)) from OKA_EMP_TMOVENT h where h.BDCODEMP = 1"),
            std::vector<std::string>{"1982,80"});
  const std::vector<std::string> wImportados = Lancamentos(1);
  std::vector<std::string> wValores;
  for (const std::string& x : wImportados) {
    // The link's name and the posting's value.
    std::vector<std::string> c;
    for (size_t i = 0, j; i <= x.size(); i = j + 1) {
      j = std::min(x.find('|', i), x.size());
      c.push_back(x.substr(i, j - i));
    }
    wValores.push_back(c[0] + " " + c[3]);
  }
  EXPECT_EQ(wValores, (std::vector<std::string>{"ENT 4100 1 NATPLAN(1102000) 1436,50", "ENT 4100 2 NATPLAN(1403000) 237,30",
                                                "ENT 4100 3 NATPLAN(1101000) 309,00"}))
      << ::testing::PrintToString(wImportados);
  EXPECT_EQ(Lancamentos(2), wImportados);
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  for (int wVez = 1; wVez <= 2; ++wVez)
    for (int e : {1, 2}) {
      SCOPED_TRACE("re-accounting " + std::to_string(wVez) + ", company " + std::to_string(e));
      TComponent wDono(nullptr);
      auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wDono);
      wEmpresa->SetValor(e);
      auto* wIni = new TEdit_Date_Padrao_KVT(&wDono);
      wIni->SetData(EncodeDate(2024, 3, 1));
      auto* wFim = new TEdit_Date_Padrao_KVT(&wDono);
      wFim->SetData(EncodeDate(2024, 3, 31));
      auto* wLista = new TInconsistencias_KVT(&wDono);
      // The entries' own values (the taxes' families have no accounts in the plan).
      TTipoRecontabiliza wEscolhas;
      wEscolhas.Saida = wEscolhas.Servico = wEscolhas.RedZ = false;
      wEscolhas.Pis = wEscolhas.Cofins = wEscolhas.ICMS = wEscolhas.IPI = wEscolhas.ISS = wEscolhas.INSS = false;
      auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(&wDono);
      p->SetCodEmpresaEdit(wEmpresa);
      p->SetDataIni(wIni);
      p->SetDataFim(wFim);
      p->SetTipoRecontabiliza(&wEscolhas);
      p->SetInconsistencia(wLista);
      p->Execute(&wDono);
      for (const auto& i : wLista->Itens()) ADD_FAILURE() << i.FMensagem;
      EXPECT_EQ(Lancamentos(e), wImportados);
      ConfereLivros();
    }
}

}  // namespace XMLImportNFeSessaoTest_

namespace XMLImportNFeSessaoTest_ {

// Two unattended runs of one connection (as the office server or a scheduler keeps it), each of
// another company, each holding its notes (their month locked): the second run's sessions are its
// own, none of the first's; the first run's held notes leave the session tables with it, never to be
// stored or found by the second; what stays staged is the second's, recorded for the next run. Once
// the month is open, company 2's run stores its notes only, and nothing stays staged.
TEST_F(XMLImportNFeSessao, ARunOfAnotherCompanyInTheSameConnectionTakesSessionsOfItsOwn) {
  for (int e : {1, 2}) Bloqueia(FBanco.Conexao(), e, e, 3, nullptr, "2024-03-01", "2024-03-31");
  auto Registradas = [&] {
    std::set<long long> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL("SELECT BDSESSAORETIDA FROM TMP_SESSOES_RETIDAS_IMP"))
      w.insert(l[0].AsInt64Def());
    return w;
  };
  auto Encenadas = [&] {
    return Linhas("select BDCODEMP, count(*) from TMP_OKA_EMP_TMOVENT_TEMP group by 1 order by 1");
  };
  auto Notas = [&](const std::string& prDest, int prBase) {
    return std::vector<std::string>{Nota(cFornecedor, prDest, prBase + 1), Nota(cFornecedor, prDest, prBase + 2)};
  };
  {
    teste::TExecucaoDesassistida wDesassistida;
    ASSERT_NE(Importa(1, Notas(cEmpresa, 5000)), nullptr);
  }
  const std::set<long long> wPrimeira = Registradas();
  EXPECT_FALSE(wPrimeira.empty());
  EXPECT_EQ(Encenadas(), std::vector<std::string>{"1|2"});
  EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(FBanco.Conexao()), "");
  ConfereLivros();
  {
    teste::TExecucaoDesassistida wDesassistida;
    ASSERT_NE(Importa(2, Notas(cOutra, 5100)), nullptr);
  }
  const std::set<long long> wSegunda = Registradas();
  EXPECT_FALSE(wSegunda.empty());
  std::vector<long long> wComuns;
  std::set_intersection(wPrimeira.begin(), wPrimeira.end(), wSegunda.begin(), wSegunda.end(),
                        std::back_inserter(wComuns));
  EXPECT_EQ(wComuns, std::vector<long long>{});
  EXPECT_EQ(Encenadas(), std::vector<std::string>{"2|2"});
  EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(FBanco.Conexao()), "");
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 0);
  ConfereLivros();
  SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
  {
    teste::TExecucaoDesassistida wDesassistida;
    ASSERT_NE(Importa(2, Notas(cOutra, 5100)), nullptr);
  }
  EXPECT_EQ(Linhas("select BDCODEMP, BDNUMDOCINI from OKA_EMP_TMOVENT order by 1, 2"),
            (std::vector<std::string>{"2|5101", "2|5102"}));
  EXPECT_EQ(teste::RestosSessaoTeste(FBanco.Conexao()), std::vector<std::string>{});
  EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(FBanco.Conexao()), "");
  ConfereLivros();
}

}  // namespace XMLImportNFeSessaoTest_

namespace XMLImportNFeSessaoTest_ {

// Unattended runs of one connection whose entries, all stored, are posted set-wise from the
// session (the on-line plan of the companies): what the posting leaves in the session's work rows
// (the history complements of its entries) is recorded with the run's sessions and leaves the
// session tables at the end of the next run, as held documents do; nothing adds up run after run.
// Company 1 twice, then company 2; ledger and orphan checks after each run.
TEST_F(XMLImportNFeSessao, WhatTheSetWisePostingOfAStagedRunLeavesInItsSessionIsRecordedForTheNextRun) {
  struct TReferencia {
    TReferencia() { TAmbiente::SetReferenciaAtual(202403); }
    ~TReferencia() { TAmbiente::SetReferenciaAtual(0); }
  } wReferencia;
  PlanoValorEntradas(FBanco.Conexao());
  auto Registradas = [&] {
    std::set<long long> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL("SELECT BDSESSAORETIDA FROM TMP_SESSOES_RETIDAS_IMP"))
      w.insert(l[0].AsInt64Def());
    return w;
  };
  // The sessions that hold rows in some session table.
  auto ComLinhas = [&] {
    std::set<long long> w;
    for (const std::string& t : teste::TabelasDeSessaoTeste(FBanco.Conexao()))
      for (const auto& l : FBanco.Conexao().ConsultaSQL("SELECT DISTINCT BDSESSAO FROM " + t + " WHERE BDSESSAO > 0"))
        w.insert(l[0].AsInt64Def());
    return w;
  };
  const struct {
    int Empresa;
    const char* CNPJ;
    int Numero;
  } cRodadas[] = {{1, cEmpresa, 4200}, {1, cEmpresa, 4210}, {2, cOutra, 4220}};
  std::set<long long> wAnteriores;
  int wRodada = 0;
  for (const auto& r : cRodadas) {
    SCOPED_TRACE("run " + std::to_string(++wRodada) + ", company " + std::to_string(r.Empresa));
    TXMLImportNFe* i = nullptr;
    {
      teste::TExecucaoDesassistida wDesassistida;
      i = Importa(r.Empresa, {Nota(cFornecedor, r.CNPJ, r.Numero), Nota(cFornecedor, r.CNPJ, r.Numero + 1)});
    }
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->GetEntradasNaSessao());
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(r.Empresa) + " and BDNUMDOCINI in ('" +
                    std::to_string(r.Numero) + "', '" + std::to_string(r.Numero + 1) + "')"),
              2);
    EXPECT_GT(Conta("QNAB_EMPRESAS_TLAN where BDCODEMP = " + std::to_string(r.Empresa)), 0);
    EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(FBanco.Conexao()), "")
        << ::testing::PrintToString(teste::RestosSessaoTeste(FBanco.Conexao()));
    // The sessions of the runs before have left every session table.
    const std::set<long long> wAgora = ComLinhas();
    std::vector<long long> wRestos;
    std::set_intersection(wAgora.begin(), wAgora.end(), wAnteriores.begin(), wAnteriores.end(),
                          std::back_inserter(wRestos));
    EXPECT_EQ(wRestos, std::vector<long long>{});
    const std::set<long long> wDaRodada = Registradas();
    wAnteriores.insert(wDaRodada.begin(), wDaRodada.end());
    wAnteriores.insert(wAgora.begin(), wAgora.end());
    ConfereLivros();
  }
}

}  // namespace XMLImportNFeSessaoTest_
