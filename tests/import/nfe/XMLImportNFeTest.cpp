// The NF-e XML importer driven as the facade drives it: XML files written by the test, a run over
// them, the staged headers, participants and installments read back, the entries confirmed as the
// review does; what a file or note cannot give is an attention and nothing written. A second run
// and another company are run on the same database.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace XMLImportNFeTest_ {

const char* const cEmpresa = "11222333000181";    // company 1
const char* const cOutra = "44555666000262";      // company 2
const char* const cFornecedor = "12345678000438";

// A 44-digit access key of the issuer and number, with its check digit.
std::string ChaveNota(const std::string& prEmit, int prNumero, const std::string& prModelo = "55") {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "35" + std::string("2403") + prEmit + prModelo + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

struct TNota {
  std::string Emit = cFornecedor;
  std::string Dest = cEmpresa;
  int Numero = 100;
  std::string TpNF = "1";
  std::string Mod = "55";
  std::string DhEmi = "2024-03-05T10:00:00-03:00";
  std::string DhSaiEnt = "2024-03-06T08:00:00-03:00";
  std::string CFOP = "5102";
  std::string FinNFe = "1";
  std::string CStat = "100";
  std::string Cobr;            // the billing group's inner text
  std::string Total = "<vDesc>5.00</vDesc><vICMSDeson>10.00</vICMSDeson><vNF>100.00</vNF>";
  std::string Extra;           // more elements inside infNFe
  std::string Avulsa;          // an "avulsa" group
  std::string Namespace = "http://www.portalfiscal.inf.br/nfe";
  std::string Chave;           // the key (built from issuer and number when empty)
  std::string Fone = "1133334444";
  std::string CEP = "12345678";
  bool SemIde = false;
};

std::string XML(const TNota& n) {
  const std::string k = n.Chave.empty() ? ChaveNota(n.Emit, n.Numero, n.Mod) : n.Chave;
  std::string ide = n.SemIde ? "" :
      "<ide><cUF>35</cUF><natOp>Venda</natOp><mod>" + n.Mod + "</mod><serie>1</serie><nNF>" + std::to_string(n.Numero) +
      "</nNF><dhEmi>" + n.DhEmi + "</dhEmi>" + (n.DhSaiEnt.empty() ? "" : "<dhSaiEnt>" + n.DhSaiEnt + "</dhSaiEnt>") +
      "<tpNF>" + n.TpNF + "</tpNF><idDest>1</idDest><finNFe>" + n.FinNFe + "</finNFe><indFinal>0</indFinal></ide>";
  auto parte = [&](const char* tag, const char* end, const std::string& doc, const char* nome, const char* uf) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>" + nome + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun><UF>" + uf +
           "</UF><CEP>" + n.CEP + "</CEP><cPais>1058</cPais><fone>" + n.Fone + "</fone></" + end + "><IE>123</IE></" + tag + ">";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"" + n.Namespace + "\"><NFe><infNFe Id=\"NFe" + k +
         "\" versao=\"4.00\">" + ide + parte("emit", "enderEmit", n.Emit, "Emitente Ltda", "SP") + n.Avulsa +
         parte("dest", "enderDest", n.Dest, "Destinatario Ltda", "SP") +
         "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Produto</xProd><CFOP>" + n.CFOP +
         "</CFOP><vProd>100.00</vProd></prod><imposto><ISSQN><vISSRet>0.00</vISSRet></ISSQN></imposto></det>"
         "<det nItem=\"2\"><prod><cProd>A2</cProd><CFOP>" + n.CFOP + "</CFOP></prod><imposto><ISSQN><vISSRet>2.50</vISSRet></ISSQN></imposto></det>"
         "<total><ICMSTot>" + n.Total + "</ICMSTot></total>" +
         (n.Cobr.empty() ? "" : "<cobr>" + n.Cobr + "</cobr>") + n.Extra + "</infNFe></NFe><protNFe><infProt><chNFe>" + k +
         "</chNFe><cStat>" + n.CStat + "</cStat></infProt></protNFe></nfeProc>";
}

class XMLImportNFe : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL("select count(*) from " + s).AsInt64Def()); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfexmlXXXXXX";
    FPasta = mkdtemp(wModelo);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', '") +
        cEmpresa + "', 3550308, 26)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', '") +
        cOutra + "', 3550308, 26)");
    for (const char* m : {"(55, '55')", "(65, '65')"})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES ") + m);
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override { std::filesystem::remove_all(FPasta); }

  std::string Arquivo(const std::string& prNome, const std::string& prTexto) {
    const auto p = FPasta / prNome;
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // An importer of the company for March 2024, as the facade sets it.
  TXMLImportNFe* Importador(int prEmp = 1) {
    auto* i = new TXMLImportNFe(FDono.get());
    i->SetEmpresa(prEmp);
    i->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    i->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    i->SetModelo(tdNFe);
    return i;
  }

  void Executa(TXMLImportNFe* i, const std::vector<std::string>& prArquivos) {
    std::vector<TArquivoXMLImportacao> l;
    for (const auto& a : prArquivos) l.push_back({a, 0, nullptr});
    i->SetListaArquivos(l);
    i->IniciaProcesso();
  }

  static std::vector<std::string> Mensagens(TXMLImportNFe* i) {
    std::vector<std::string> r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  // The review of the entries: each staged header takes a key of the server, then the session is written.
  static void ConfirmaEntradas(TDAOFactory* H) {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next()) wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
  }

  // "situation|company|number" of the exits the run staged in its session.
  std::vector<std::string> Saidas(TXMLImportNFe* i) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODSITNF, BDCODEMP, BDNUMDOCINI from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " +
             std::to_string(i->LancamentoSaidaDAO->GetSessaoImp()) + " order by BDNUMDOCINI"))
      r.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(XMLImportNFe, ObjectSettingsAndTheNestedGroupsOfRates) {
  std::unique_ptr<TXMLImportNFe> i(new TXMLImportNFe(nullptr));
  i->SetModelo(tdNFCe);
  EXPECT_TRUE(i->IsNFCe());
  i->SetModelo(tdNFe);
  EXPECT_FALSE(i->IsNFCe());
  EXPECT_EQ(i->GetPagamento(), -1);
  EXPECT_TRUE(TXMLImportNFe::isCampoExcecao("pdif"));
  EXPECT_FALSE(TXMLImportNFe::isCampoExcecao("PREDALIQ"));
  EXPECT_FALSE(TXMLImportNFe::VerificaExcecoesGetPai("PISST"));
  EXPECT_TRUE(TXMLImportNFe::VerificaExcecoesGetPai("pRedAliq"));

  TXMLX_Doc d;
  d.LoadFromText("<IBSCBS><gIBSCBS><gIBSUF><gDif><pDif>1.5000</pDif></gDif></gIBSUF>"
                 "<gCBS><gDif><pDif>2.2500</pDif></gDif></gCBS><gIBSMun><gRed><pAliqEfet>0.5000</pAliqEfet></gRed></gIBSMun>"
                 "</gIBSCBS></IBSCBS>");
  i->CriaDataSets();
  auto* P = i->GetCDSProdutos();
  // Not inserting a row: nothing is written.
  for (TXMLX_Node* n : d.GetListNodes("pDif")) i->GetTagPai(n->FParentNode->FParentNode, n->FParentNode, "pDif");
  EXPECT_TRUE(P->IsEmpty());
  P->Append();
  for (TXMLX_Node* n : d.GetListNodes("pDif")) i->GetTagPai(n->FParentNode->FParentNode, n->FParentNode, "pDif");
  for (TXMLX_Node* n : d.GetListNodes("pAliqEfet")) i->GetTagPai(n->FParentNode->FParentNode, n->FParentNode, "pAliqEfet");
  P->Post();
  EXPECT_EQ(P->AsCurrency("BDIBS_UF_ALIQ_DIF"), Currency::Parse("1.5"));
  EXPECT_EQ(P->AsCurrency("BDIBS_CBS_ALIQ_DIF"), Currency::Parse("2.25"));
  EXPECT_EQ(P->AsCurrency("BDIBS_MUN_ALIQ_DIF"), Currency());
  EXPECT_EQ(P->AsCurrency("BDIBS_MUN_ALIQ_MUNICIP"), Currency::Parse("0.5"));  // the grandparent is gIBSMun
  EXPECT_EQ(P->AsCurrency("BDIBS_UF_ALIQ_UF"), Currency());
  // An importer that never ran owns only its own containers: nothing else to free.
  std::unique_ptr<TXMLImportNFe> wNunca(new TXMLImportNFe(nullptr));
  EXPECT_EQ(wNunca->LancamentoEntradaDAO, nullptr);
}

TEST_F(XMLImportNFe, TenFilesWithAWalkInNoteOnlyThatFileIsSkipped) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDNAOIMPORTAAVULSA) VALUES (1, 'TRUE')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* i = Importador();
    std::vector<std::string> l;
    for (int n = 1; n <= 10; ++n) {
      TNota t;
      t.Numero = wRun * 100 + n;
      if (n == 3) t.Avulsa = "<avulsa><CNPJ>00000000000191</CNPJ></avulsa>";
      l.push_back(Arquivo("n" + std::to_string(t.Numero) + ".xml", XML(t)));
    }
    Executa(i, l);
    EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 9) << "run " << wRun;
    const auto m = Mensagens(i);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Nota não importada: nota fiscal avulsa " + ChaveNota(cFornecedor, wRun * 100 + 3));
    ConfirmaEntradas(i->LancamentoEntradaDAO);
    ConfereLivros();
    delete i;
  }
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 18);
  // Without the parameter's row walk-in notes are imported.
  SQL("DELETE FROM TPARGER");
  auto* i = Importador();
  TNota t;
  t.Numero = 999;
  t.Avulsa = "<avulsa><CNPJ>00000000000191</CNPJ></avulsa>";
  Executa(i, {Arquivo("avulsa.xml", XML(t))});
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
  EXPECT_TRUE(Mensagens(i).empty());
}

TEST_F(XMLImportNFe, FilesThatAreNoNoteAreReportedAndTheLoopGoesOn) {
  auto* i = Importador();
  TNota wFora;
  wFora.Namespace = "http://example.org/outro";
  TNota wBoa;
  const std::string wMalformado = Arquivo("quebrado.xml", XML(wBoa).substr(0, 200));
  const std::string wNaoNota = Arquivo("fora.xml", XML(wFora));
  const std::string wEvento = Arquivo("evento.xml",
      "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento><infEvento><tpEvento>110110</tpEvento>"
      "</infEvento></evento></procEventoNFe>");
  const std::string wInut = Arquivo("inut.xml",
      "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut><cStat>206</cStat></infInut></retInutNFe>");
  TNota wSemIde;
  wSemIde.SemIde = true;
  wSemIde.Numero = 7;
  const std::string wSemIdeArq = Arquivo("semide.xml", XML(wSemIde));
  Executa(i, {(FPasta / "naoexiste.xml").string(), wMalformado, wNaoNota, wEvento, wInut, wSemIdeArq,
              Arquivo("boa.xml", XML(wBoa))});
  const auto& it = i->GetInconsistenciasKVT()->Itens();
  ASSERT_EQ(it.size(), 4u) << ::testing::PrintToString(Mensagens(i));
  EXPECT_EQ(it[0].FMensagem, "naoexiste.xml: arquivo não encontrado, verifique se o existe ou está acessível.");
  EXPECT_EQ(it[0].FJSON, nullptr);
  EXPECT_EQ(it[1].FTipo, tiErro);
  EXPECT_EQ(it[1].FMensagem.rfind("quebrado.xml: não pode ser importado pois está num formato fora do padrão! Erro: ", 0), 0u);
  EXPECT_EQ(it[1].JSON().value("Arquivo", ""), wMalformado);
  EXPECT_EQ(it[2].FMensagem, "fora.xml: Não é um arquivo NFe válido.");
  EXPECT_EQ(it[2].JSON().value("Arquivo", ""), wNaoNota);
  EXPECT_EQ(it[3].FMensagem, "Nota não importada: o grupo \"ide\" não existe no arquivo semide.xml.");
  const auto& wLog = i->GetLogProcesso();
  EXPECT_NE(std::find(wLog.begin(), wLog.end(), "Tag: evento"), wLog.end());
  EXPECT_EQ(std::find(wLog.begin(), wLog.end(), "Tag: retInutNFe"), wLog.end());
  // Only the sound note was written.
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
  EXPECT_TRUE(Saidas(i).empty());
}

// A value of an item out of the layout refuses its note, told by the item and the element: the
// prod group's values in their fixed order whatever the note's, the first element of a name when it
// comes twice, the CFOP, the tax groups' values at any depth; the item's position when it has no
// number. The notes without such a value are imported.
TEST_F(XMLImportNFe, AnItemsValueOutOfTheLayoutRefusesItsNote) {
  const struct {
    const char* De;
    const char* Para;
    const char* CFOP;
    const char* Motivo;  // empty: imported
  } cCasos[] = {
      {"<vProd>100.00</vProd>", "<vDesc>-1</vDesc><qCom>1,5</qCom><vProd>100.00</vProd>", "5102",
       "item 1: qCom \"1,5\" fora do leiaute da NF-e (número decimal sem sinal)"},
      {"<vProd>100.00</vProd>", "<vProd>100.00</vProd><vProd>abc</vProd>", "5102", ""},
      {"<vProd>100.00</vProd>", "<vProd>abc</vProd><vProd>100.00</vProd>", "5102",
       "item 1: vProd \"abc\" fora do leiaute da NF-e (número decimal sem sinal)"},
      {"", "", " 510 ", "item 1: CFOP \"510\" fora do leiaute da NF-e (quatro dígitos)"},
      {"", "", " 5102 ", ""},
      {"<vISSRet>2.50</vISSRet>", "<vISSRet>2.5.0</vISSRet>", "5102",
       "item 2: vISSRet \"2.5.0\" fora do leiaute da NF-e (número decimal sem sinal)"},
      {"<det nItem=\"2\"><prod><cProd>A2</cProd>", "<det><prod><cProd>A2</cProd><vSeg>1.</vSeg>", "5102",
       "item 2: vSeg \"1.\" fora do leiaute da NF-e (número decimal sem sinal)"}};
  auto* i = Importador();
  std::vector<std::string> wArquivos, wEsperadas;
  int wImportadas = 0;
  for (size_t k = 0; k < std::size(cCasos); ++k) {
    TNota t;
    t.Numero = 300 + static_cast<int>(k);
    t.CFOP = cCasos[k].CFOP;
    std::string x = XML(t);
    if (*cCasos[k].De) {
      const size_t p = x.find(cCasos[k].De);
      ASSERT_NE(p, std::string::npos) << k;
      x.replace(p, std::strlen(cCasos[k].De), cCasos[k].Para);
    }
    const std::string wNome = "l" + std::to_string(k) + ".xml";
    wArquivos.push_back(Arquivo(wNome, x));
    if (*cCasos[k].Motivo)
      wEsperadas.push_back("Nota não importada: " + wNome + ", " + cCasos[k].Motivo + "; chave " +
                           ChaveNota(cFornecedor, t.Numero));
    else
      ++wImportadas;
  }
  Executa(i, wArquivos);
  EXPECT_EQ(Mensagens(i), wEsperadas);
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), wImportadas);
  ConfirmaEntradas(i->LancamentoEntradaDAO);
  ConfereLivros();
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), wImportadas);
}

TEST_F(XMLImportNFe, DirectionOfTheNoteAndTheRefusedOnes) {
  const struct {
    const char* Emit;
    const char* Dest;
    const char* TpNF;
    int Entradas, Saidas;
    const char* Mensagem;
  } wCasos[] = {
      {cFornecedor, cEmpresa, "1", 1, 0, ""},
      {cFornecedor, cEmpresa, "0", 0, 0, "diferente do CNPJ da empresa '11.222.333/0001-81'"},
      {cEmpresa, cFornecedor, "1", 0, 1, ""},
      {cEmpresa, cFornecedor, "0", 1, 0, ""},
      {cFornecedor, cOutra, "1", 0, 0, "diferente do CNPJ da empresa '11.222.333/0001-81'"},
  };
  int n = 0;
  for (const auto& c : wCasos) {
    auto* i = Importador();
    TNota t;
    t.Emit = c.Emit;
    t.Dest = c.Dest;
    t.TpNF = c.TpNF;
    t.Numero = ++n;
    Executa(i, {Arquivo("d" + std::to_string(n) + ".xml", XML(t))});
    EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), c.Entradas) << n;
    EXPECT_EQ(static_cast<int>(Saidas(i).size()), c.Saidas) << n;
    const auto m = Mensagens(i);
    if (*c.Mensagem) {
      ASSERT_EQ(m.size(), 1u) << n;
      EXPECT_NE(m[0].find(c.Mensagem), std::string::npos) << m[0];
    } else {
      EXPECT_TRUE(m.empty()) << n << ::testing::PrintToString(m);
    }
  }
  // The filter: an entry when only exits are imported.
  auto* i = Importador();
  i->SetDadosImportar(tdiSaida);
  TNota t;
  t.Numero = 50;
  Executa(i, {Arquivo("f.xml", XML(t))});
  ASSERT_EQ(Mensagens(i).size(), 1u);
  EXPECT_EQ(Mensagens(i)[0], "Nota não importada: nota " + ChaveNota(cFornecedor, 50) +
                                 " não corresponde ao tipo selecionado no filtro");
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 0);
  // A wrong check digit of the note's own key: refused.
  auto* j = Importador();
  TNota k;
  k.Chave = ChaveNota(cFornecedor, 60);
  k.Chave.back() = k.Chave.back() == '9' ? '0' : static_cast<char>(k.Chave.back() + 1);
  Executa(j, {Arquivo("k.xml", XML(k))});
  EXPECT_EQ(j->LancamentoEntradaDAO->RecordCount(), 0);
  ASSERT_EQ(Mensagens(j).size(), 1u);
}

TEST_F(XMLImportNFe, ParticipantTextsCepPhone) {
  EXPECT_EQ(TXMLImportNFe::verificaCEP("12345678"), "12345-678");
  EXPECT_EQ(TXMLImportNFe::verificaCEP("1234567"), "1234567");
  const struct {
    const char* Fone;
    const char* DDD;
    const char* Numero;
  } wCasos[] = {{"1133334444", "11", "3333-4444"}, {"01133334444", "11", "3333-4444"}, {"33334444", "", "3333-4444"},
                {"11987654321", "11", "98765-4321"}, {"", "", ""}};
  for (const auto& c : wCasos) {
    std::string d, f;
    TXMLImportNFe::SetDDDFoneConfig(c.Fone, d, f);
    EXPECT_EQ(d, c.DDD) << c.Fone;
    EXPECT_EQ(f, c.Numero) << c.Fone;
  }
  // The participant registered by the run carries the CEP with its hyphen.
  auto* i = Importador();
  TNota t;
  Executa(i, {Arquivo("p.xml", XML(t))});
  ASSERT_TRUE(i->TerceiroDAO->SearchKey("BDCGCTER", {Variant(std::string("12.345.678/0004-38"))}));
  EXPECT_EQ(i->TerceiroDAO->FN("BDCEPTER").AsString(), "12345-678");
  EXPECT_EQ(i->TerceiroDAO->FN("BDDDDTER").AsString(), "11");
  EXPECT_EQ(i->TerceiroDAO->FN("BDFONETER").AsString(), "3333-4444");
  EXPECT_EQ(i->TerceiroDAO->FN("BDENDTER").AsString(), "Rua A");
  EXPECT_EQ(i->LancamentoEntradaDAO->FN("BDCODTER").AsInteger(), i->GetCodTerNota());
  // A name far longer than its column, accented, and a mobile phone: cut to the column, and told so in
  // one line naming the participant and both sizes; every digit of the phone kept.
  auto* j = Importador();
  TNota g;
  g.Emit = "98765432000198";
  g.Numero = 2;
  g.Fone = "11987654321";
  std::string x = XML(g);
  const std::string wNome = "<xNome>Emitente Ltda</xNome>";
  std::string wLongo;
  for (int n = 0; n < 20000; ++n) wLongo += "ção ";
  x.replace(x.find(wNome), wNome.size(), "<xNome>" + wLongo + "</xNome>");
  Executa(j, {Arquivo("longo.xml", x)});
  EXPECT_EQ(Mensagens(j), std::vector<std::string>{"Texto maior que o campo: nome do participante 98.765.432/0001-98 com "
                                                   "79999 caracteres, gravado com os 100 primeiros."});
  ASSERT_TRUE(j->TerceiroDAO->SearchKey("BDCGCTER", {Variant(std::string("98.765.432/0001-98"))}));
  EXPECT_EQ(j->TerceiroDAO->FN("BDNOMETER").AsString(), CortaTextoUtf8(wLongo, 100));
  EXPECT_EQ(j->TerceiroDAO->FN("BDFONETER").AsString(), "98765-4321");
  EXPECT_EQ(j->LancamentoEntradaDAO->RecordCount(), 1);
  ConfirmaEntradas(j->LancamentoEntradaDAO);
  ConfereLivros();
}

TEST_F(XMLImportNFe, HeadersDatesSituationsTotalsAndInstallments) {
  // Issued before the start date, no entry-date edit: refused without a message.
  {
    auto* i = Importador();
    TNota t;
    t.DhEmi = "2024-02-20T10:00:00-03:00";
    Executa(i, {Arquivo("antes.xml", XML(t))});
    EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 0);
    EXPECT_TRUE(Mensagens(i).empty());
  }
  // No dSaiEnt: the entry date is the issue date; relieved ICMS is added to the discount only when led.
  for (bool wLeva : {false, true}) {
    auto* i = Importador();
    i->FLevaICMSDesoneradoEnt = wLeva;
    TNota t;
    t.DhSaiEnt.clear();
    t.Numero = wLeva ? 11 : 10;
    Executa(i, {Arquivo("sem.xml", XML(t))});
    ASSERT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
    EXPECT_EQ(i->LancamentoEntradaDAO->FN("BDDATAENTRADAENT").AsDateTime().Value, EncodeDate(2024, 3, 5).Value);
    EXPECT_EQ(i->LancamentoEntradaDAO->FN("BDESPECIE").AsString(), "NFE");  // the model's linked species
    // Withheld ISS of every item: the second item's here.
    TDAOFactory* R = i->LancamentoEntradaDAO->GetDaoAgregado("TRetencaoEntradaMGR");
    ASSERT_NE(R, nullptr);
    ASSERT_TRUE(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(i->GetChaveNota())}));
    EXPECT_EQ(R->FN("BDISSRET").AsCurrency(), Currency::Parse("2.5"));
    EXPECT_EQ(i->GetCDSTotais(), nullptr);  // the work datasets go with the run
    // The note's totals, read alone: the relieved ICMS joins the discount only when led there.
    TXMLX_Doc d;
    d.LoadFromText(XML(t));
    i->FNodeNF_InfNfe = d.GetListNodes("infNFe").front();
    i->FTipoNFe = tnEntrada;
    i->FLevaICMSDesoneradoEnt = wLeva;  // the run took the entry writer's decision
    i->CriaDataSets();
    i->SetDadosTotalNF();
    EXPECT_EQ(i->GetCDSTotais()->AsCurrency("bdVLRDESCNF"), Currency::Parse(wLeva ? "15" : "5"));
    EXPECT_EQ(i->GetCDSTotais()->AsCurrency("bdVLRTOTALNF"), Currency::Parse("100"));
    i->FNodeNF_InfNfe = nullptr;
  }
  // Exits: situation from the CFOP and the protocol; a complementary note.
  const struct {
    const char* CFOP;
    const char* CStat;
    const char* Fin;
    int Sit;
  } wSaidas[] = {{"5929", "100", "1", 8}, {"5929", "101", "1", 2}, {"5929", "110", "1", 4}, {"5102", "100", "1", 0},
                 {"5102", "100", "2", 6}};
  int n = 200;
  for (const auto& c : wSaidas) {
    auto* i = Importador();
    TNota t;
    t.Emit = cEmpresa;
    t.Dest = cFornecedor;
    t.CFOP = c.CFOP;
    t.CStat = c.CStat;
    t.FinNFe = c.Fin;
    t.Numero = ++n;
    Executa(i, {Arquivo("s.xml", XML(t))});
    EXPECT_EQ(Saidas(i), (std::vector<std::string>{std::to_string(c.Sit) + "|1|" + std::to_string(n)}))
        << c.CFOP << " " << c.CStat;
    // The cancelled exits are never written by the review; the voided ones are.
    EXPECT_FALSE(i->LancamentoSaidaCancDAO->FGravarImportacaoTmpNaBase);
    EXPECT_TRUE(i->LancamentoInutDAO->FGravarImportacaoTmpNaBase);
    // Exits go to the run's session in packets of 2500.
    EXPECT_TRUE(i->LancamentoSaidaDAO->GetHugeFileForTpIntegracao());
    EXPECT_EQ(i->LancamentoSaidaDAO->GetPacketRecords(), 2500);
  }
  // Installments from "dup" in order; "DUP" is no installment; a second run's note adds its own (the
  // same note again would be refused as stored).
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* i = Importador();
    TNota t;
    t.Numero = 299 + wRun;
    t.Cobr = "<fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>60.00</vDup></dup>"
             "<DUP><nDup>x</nDup><vDup>1.00</vDup></DUP><dup><nDup>002</nDup><dVenc></dVenc><vDup>40.00</vDup></dup>";
    Executa(i, {Arquivo("par.xml", XML(t))});
    auto* M = i->MovParEntDAO;
    ASSERT_EQ(M->RecordCount(), 2);
    std::vector<std::string> wPar;
    for (M->First(); !M->Eof(); M->Next())
      wPar.push_back(M->FN("BDPARCELAPAR").AsString() + "|" + M->FN("BDDUPLICATAPAR").AsString() + "|" +
                     M->FN("BDVALORPAR").AsCurrency().ToFixed(2));
    EXPECT_EQ(wPar, (std::vector<std::string>{"1|001|60,00", "2|002|40,00"}));
    // The same note read again: installment 1 is there, nothing added.
    EXPECT_EQ(i->FNodeNF_InfNfe, nullptr);  // the run's document is gone, and so are its elements
    TXMLX_Doc d;
    d.LoadFromText(XML(t));
    i->FNodeNF_InfNfe = d.GetListNodes("infNFe").front();
    i->SetDadosParcelamento(M);
    i->FNodeNF_InfNfe = nullptr;
    EXPECT_EQ(M->RecordCount(), 2);
    EXPECT_EQ(i->LancamentoEntradaDAO->FN("BDCONDPGTO").AsInteger(), 1);
    ConfirmaEntradas(i->LancamentoEntradaDAO);
    ConfereLivros();
  }
  EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR"), 4);
}

TEST_F(XMLImportNFe, AnotherCompanyReadsTheSameFileFromItsSide) {
  TNota t;
  t.Emit = cEmpresa;
  t.Dest = cOutra;
  t.Numero = 400;
  const std::string a = Arquivo("entre.xml", XML(t));
  auto* i1 = Importador(1);
  Executa(i1, {a});
  EXPECT_EQ(Saidas(i1), (std::vector<std::string>{"0|1|400"}));
  EXPECT_EQ(i1->LancamentoEntradaDAO->RecordCount(), 0);
  auto* i2 = Importador(2);
  Executa(i2, {a});
  EXPECT_TRUE(Saidas(i2).empty());
  ASSERT_EQ(i2->LancamentoEntradaDAO->RecordCount(), 1);
  EXPECT_EQ(i2->LancamentoEntradaDAO->FN("BDCODEMP").AsInteger(), 2);
  ConfirmaEntradas(i2->LancamentoEntradaDAO);
  ConfereLivros();
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 2"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 0);
}

TEST_F(XMLImportNFe, ProductsDatasetFromTheElementTable) {
  auto* i = Importador();
  i->ExecutaSqlAuxiliares();
  ASSERT_EQ(i->GetUFEmpresa(), "SP");
  TXMLX_Doc d;
  d.LoadFromText(
      "<infNFe><ide><idDest>1</idDest></ide>"
      "<det nItem=\"3\"><prod><cProd>P1</cProd><xProd>Parafuso " + std::string(300, 'x') + "</xProd><NCM>73181500</NCM>"
      "<CFOP>5405</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>10.5</vUnCom><vProd>21.00</vProd>"
      "<DI><nDI>111</nDI><vAFRMM>1.00</vAFRMM></DI><DI><nDI>222</nDI><vAFRMM>2.50</vAFRMM></DI></prod>"
      "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>21.00</vBC><pICMS>18.00</pICMS><vICMS>3.78</vICMS>"
      "</ICMS00></ICMS><ICMSUFDest><vBCUFDest>21.00</vBCUFDest><vBC>99.00</vBC></ICMSUFDest>"
      "<PIS><PISAliq><CST>01</CST><vBC>21.00</vBC><pPIS>1.65</pPIS><vPIS>0.35</vPIS></PISAliq></PIS>"
      "<PISST><vBC>21.00</vBC><vPIS>0.10</vPIS></PISST>"
      "<IBSCBS><CST>000</CST><gIBSCBS><vBC>21.00</vBC><gIBSUF><pIBSUF>0.10</pIBSUF><pAliqEfet>0.7</pAliqEfet></gIBSUF>"
      "<gIBSMun><pIBSMun>0.05</pIBSMun><gRed><pRedAliq>10</pRedAliq><pAliqEfet>0.5</pAliqEfet></gRed></gIBSMun>"
      "</gIBSCBS></IBSCBS></imposto></det>"
      "<det nItem=\"4\"><prod><cProd>P2</cProd><CFOP>5102</CFOP><vProd>5.00</vProd></prod>"
      "<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det></infNFe>");
  i->FNodeNF_InfNfe = d.FNode;
  i->FNodeNF_ide = d.FNode->GetChildByName("ide");
  i->FSiglaUFTer = "SP";
  i->FTipoNFe = tnEntrada;
  i->CriaDataSets();
  i->SetDadosProduto();
  auto* P = i->GetCDSProdutos();
  ASSERT_EQ(P->RecordCount(), 2);
  P->First();
  EXPECT_EQ(P->AsString("bdCODPRO"), "P1");
  EXPECT_EQ(P->AsString("bdDESCRICAO").size(), 200u);  // cut to the column
  EXPECT_EQ(P->AsString("bdCFOP"), "1403000");
  EXPECT_EQ(P->AsString("bdICMSCST"), "00");
  EXPECT_EQ(P->AsString("bdICMSCST_SN"), "");
  EXPECT_EQ(P->AsCurrency("bdBASEICMS"), Currency::Parse("21"));  // the destination-share group is not read
  EXPECT_EQ(P->AsCurrency("bdBCFCP"), Currency::Parse("21"));
  EXPECT_EQ(P->AsCurrency("bdVLRPIS"), Currency::Parse("0.35"));
  EXPECT_EQ(P->AsCurrency("bdVLRPISST"), Currency::Parse("0.10"));
  EXPECT_EQ(P->AsString("bdNUMDI"), "222");
  EXPECT_EQ(P->AsCurrency("BDVLRAFRMM"), Currency::Parse("3.5"));
  EXPECT_EQ(P->AsCurrency("BDIBS_MUN_ALIQ_MUNICIP"), Currency::Parse("0.5"));
  EXPECT_EQ(P->AsCurrency("BDIBS_UF_ALIQ_UF"), Currency());
  EXPECT_EQ(P->AsCurrency("BDIBS_MUN_REDUCAO"), Currency::Parse("10"));
  EXPECT_EQ(P->AsCurrency("BDIBS_CBS_BASE"), Currency::Parse("21"));
  EXPECT_EQ(P->AsString("bdUTRIB"), "UN");
  EXPECT_EQ(P->AsInteger("bdORDEMPROORIG"), 3);
  // A sum of a group the item gives starts at 0 without its element, one of a group the item lacks
  // stays empty; the cells written from the grandparent's group and the sums of the same column.
  auto Celula = [P](const char* prColuna) {
    const Variant v = P->Value(prColuna);
    return v.IsNull() ? std::string("-") : v.AsString();
  };
  for (const auto& [wColuna, wValor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"bdBASEST", "0"}, {"bdVLRICMSMONO", "0"}, {"bdBASEPISQTD", "-"}, {"bdBASEIPI", "-"},
           {"bdVLRCOFINS", "-"}, {"bdVLRCOFINSST", "-"}, {"bdVLRDESC", "0"}, {"bdQUANT", "2"},
           {"BDIBS_MUN_REDUCAO", "10"}, {"BDIBS_UF_REDUCAO", "-"}, {"BDIBS_CBS_REDUCAO", "-"},
           {"BDIBS_UF_ALIQ_VIGENTE", "0,1"}, {"BDIBS_MUN_VALOR_DIF", "-"}, {"BDIBS_CBS_ALIQ_CBS", "-"}})
    EXPECT_EQ(Celula(wColuna), wValor) << wColuna;
  P->Next();
  EXPECT_EQ(P->AsString("bdCFOP"), "1102000");
  EXPECT_EQ(P->AsString("bdICMSCST"), "102");
  EXPECT_EQ(P->AsString("BDCSO"), "102");
  EXPECT_EQ(P->AsString("bdICMSCST_SN"), "TRUE");
  EXPECT_EQ(P->AsString("bdORIG"), "0");
  EXPECT_EQ(P->AsInteger("bdORDEMPROORIG"), 4);
  for (const auto& [wColuna, wValor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"bdBASEICMS", "0"}, {"bdVLRPIS", "-"}, {"BDIBS_MUN_REDUCAO", "-"}, {"bdQUANT", "0"}})
    EXPECT_EQ(Celula(wColuna), wValor) << wColuna;

  // The CFOP of the company's entry or exit.
  const struct {
    const char* IdDest;
    const char* UFTer;
    const char* CFOP;
    bool Entrada;
    const char* Esperado;
  } wCasos[] = {{"1", "SP", "5405000", true, "1403000"}, {"2", "RJ", "6405000", true, "2403000"},
                {"2", "SP", "6102000", true, "2102000"}, {"", "SP", "0000000", true, "1000000"},
                {"1", "SP", "5102000", false, "5102000"}, {"", "RJ", "1102000", false, "6102000"},
                {"3", "SP", "3102000", true, "3102000"}};
  for (const auto& c : wCasos) {
    TXMLX_Doc e;
    e.LoadFromText(std::string("<ide><idDest>") + c.IdDest + "</idDest></ide>");
    i->FNodeNF_ide = e.FNode;
    i->FSiglaUFTer = c.UFTer;
    EXPECT_EQ(i->GetCFOP(c.CFOP, c.Entrada), c.Esperado) << c.CFOP << " " << c.IdDest << " " << c.UFTer;
  }
  i->FNodeNF_ide = i->FNodeNF_InfNfe = nullptr;
  // An item whose taxes come before its "prod": the note is refused with a conversion error.
  TXMLX_Doc f;
  f.LoadFromText("<infNFe><det><imposto><ICMS><ICMS00><vBC>1</vBC></ICMS00></ICMS></imposto></det></infNFe>");
  i->FNodeNF_InfNfe = f.FNode;
  EXPECT_THROW(i->SetDadosProduto(), EConvertError);
  i->FNodeNF_InfNfe = nullptr;
}

TEST_F(XMLImportNFe, OwnIssuePostedAsEntryWritesBothHeadersOrNeither) {
  for (bool wForaDoPeriodo : {false, true}) {
    auto* i = Importador();
    i->FLancEntEmissaoPropria = true;
    // An extemporaneous-date edit lets the entry pass the date filter while the exit does not.
    if (wForaDoPeriodo) i->SetDataRefEnt(EncodeDate(2024, 3, 10));
    TNota t;
    t.Emit = cEmpresa;
    t.Dest = cEmpresa;
    t.Numero = wForaDoPeriodo ? 501 : 500;
    if (wForaDoPeriodo) t.DhEmi = "2024-02-20T10:00:00-03:00";
    t.Cobr = "<fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>100.00</vDup></dup>";
    Executa(i, {Arquivo("propria.xml", XML(t))});
    if (wForaDoPeriodo) {
      // The entry was written, then the exit refused: the entry and its installment are taken back.
      const auto& wLog = i->GetLogProcesso();
      EXPECT_NE(std::find(wLog.begin(), wLog.end(), "SetDadosNotaSaida"), wLog.end());
      EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 0);
      EXPECT_EQ(i->MovParEntDAO->RecordCount(), 0);
      EXPECT_TRUE(Saidas(i).empty());
    } else {
      EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
      EXPECT_EQ(i->MovParEntDAO->RecordCount(), 1);
      EXPECT_EQ(Saidas(i), (std::vector<std::string>{"0|1|500"}));
      ConfirmaEntradas(i->LancamentoEntradaDAO);
      ConfereLivros();
    }
  }
}

TEST_F(XMLImportNFe, AnonymousConsumerAndForeignParticipant) {
  // An NFC-e whose consumer has no name: the exit has no participant of the file.
  auto* i = Importador();
  i->SetModelo(tdNFCe);
  TNota t;
  t.Emit = cEmpresa;
  t.Dest = "12345678909";
  t.Mod = "65";
  t.Numero = 600;
  std::string x = XML(t);
  const std::string wCPF = "<CNPJ>12345678909</CNPJ><xNome>Destinatario Ltda</xNome>";
  x.replace(x.find(wCPF), wCPF.size(), "<CPF>12345678909</CPF><xNome></xNome>");
  Executa(i, {Arquivo("nfce.xml", x)});
  EXPECT_EQ(Saidas(i).size(), 1u);
  EXPECT_EQ(i->GetCodTerNota(), 0);
  EXPECT_EQ(i->TerceiroDAO->SearchKey("BDCGCTER", {Variant(std::string("123.456.789-09"))}), false);
  // A participant abroad, without CNPJ or CPF: state "EX".
  auto* j = Importador();
  TNota e;
  e.Emit = cEmpresa;
  e.Numero = 601;
  std::string y = XML(e);
  const std::string wDoc = std::string("<dest><CNPJ>") + cEmpresa + "</CNPJ>";
  y.replace(y.find(wDoc), wDoc.size(), "<dest><idEstrangeiro>AB123</idEstrangeiro>");
  Executa(j, {Arquivo("exterior.xml", y)});
  EXPECT_EQ(j->FSiglaUFTer, "EX");
}

TEST_F(XMLImportNFe, ACancelStopsBeforeTheNextFileAndTheFileDataLearnsTheKey) {
  auto* i = Importador();
  TNota a, b;
  a.Numero = 700;
  b.Numero = 701;
  auto wDados = std::make_shared<TDadosXMLTorvane>();
  i->SetListaArquivos({{Arquivo("a.xml", XML(a)), 0, wDados}, {Arquivo("b.xml", XML(b)), 0, nullptr}});
  i->IniciaProcesso();
  EXPECT_EQ(wDados->wChaveNFE_cte, TChaveNFE::GetMask(ChaveNota(cFornecedor, 700)));
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 2);
  // The user cancels: no file after the request is read.
  auto* j = Importador();
  auto* wStatus = TfrStatusProcesso::createStatusProcess(FDono.get());
  wStatus->Cancela();
  j->SetProgressBar(wStatus);
  Executa(j, {Arquivo("a.xml", XML(a))});
  EXPECT_EQ(j->LancamentoEntradaDAO->RecordCount(), 0);
  EXPECT_TRUE(Mensagens(j).empty());
}

TEST_F(XMLImportNFe, ExitInstallmentsReachTheSessionWithTheirHeader) {
  auto* i = Importador();
  TNota t;
  t.Emit = cEmpresa;
  t.Dest = cFornecedor;
  t.Numero = 800;
  t.Cobr = "<fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>60.00</vDup></dup>"
           "<dup><nDup>002</nDup><dVenc>2024-05-05</dVenc><vDup>40.00</vDup></dup>";
  Executa(i, {Arquivo("sp.xml", XML(t))});
  ASSERT_EQ(Saidas(i), (std::vector<std::string>{"0|1|800"}));
  const auto l = FBanco.Conexao().ConsultaSQL(
      "select p.BDPARCELAPAR, p.BDVALORPAR from TMP_OKA_EMP_TMOVSAIPAR_TEMP p join TMP_OKA_EMP_TMOVSAI_TEMP s on "
      "s.BDSESSAO = p.BDSESSAO and s.BDCODEMP = p.BDCODEMP and s.BDCHAVE = p.BDCHAVE where s.BDSESSAO = " +
      std::to_string(i->LancamentoSaidaDAO->GetSessaoImp()) + " order by p.BDPARCELAPAR");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0][1].AsCurrency(), Currency::Parse("60"));
  EXPECT_EQ(l[1][1].AsCurrency(), Currency::Parse("40"));
  EXPECT_EQ(i->MovParSaiDAO->RecordCount(), 0);  // flushed with the header
}

TEST_F(XMLImportNFe, DateFilterOfTheRun) {
  const struct {
    const char* Emissao;
    bool EditEntrada;
    TTipoImportacaoAutomatica Tipo;
    int Entradas;
  } wCasos[] = {{"2024-02-20", false, tiaNenhum, 0}, {"2024-02-20", true, tiaNenhum, 1}, {"2024-04-02", true, tiaNenhum, 0},
                {"2024-04-02", false, tiaTrovo, 1}, {"2024-03-31", false, tiaNenhum, 1}};
  int n = 900;
  for (const auto& c : wCasos) {
    auto* i = Importador();
    if (c.EditEntrada) i->SetDataRefEnt(EncodeDate(2024, 3, 10));
    i->setTipoImportacaoAutomatica(c.Tipo);
    TNota t;
    t.Numero = ++n;
    t.DhEmi = std::string(c.Emissao) + "T10:00:00-03:00";
    Executa(i, {Arquivo("df.xml", XML(t))});
    EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), c.Entradas) << c.Emissao << " " << c.EditEntrada;
    if (c.Entradas && c.EditEntrada) {
      EXPECT_EQ(i->LancamentoEntradaDAO->FN("BDDATAENTRADAENT").AsDateTime().Value, EncodeDate(2024, 3, 10).Value);
    }
  }
}

TEST_F(XMLImportNFe, NormalSpedCompaniesAreThoseOfThreeStates) {
  auto UF = [&](const char* s) { return FBanco.Conexao().ValorSQL(std::string("select BDCODUF from TUF where BDSIGLAUF = '") + s + "'").AsInt64Def(); };
  const struct {
    const char* UF;
    int Conf, Enq;
    bool Normal;
  } wCasos[] = {{"MG", 1, 3, true}, {"RJ", 2, 3, true}, {"SC", 1, 3, true}, {"PR", 1, 3, false}, {"MG", 0, 3, false},
                {"MG", 1, 2, false}};
  for (const auto& c : wCasos) {
    SQL("UPDATE TEMPRESAS SET BDCODUF = " + std::to_string(UF(c.UF)) + ", BDCODCONFICMSSPED = " + std::to_string(c.Conf) +
        ", BDCODENQFED = " + std::to_string(c.Enq) + " WHERE BDCODEMP = 2");
    auto* i = Importador(2);
    i->ExecutaSqlAuxiliares();
    EXPECT_EQ(i->GetEmpresaSpedNormal(), c.Normal) << c.UF << " " << c.Conf << " " << c.Enq;
    EXPECT_EQ(i->GetUFEmpresa(), c.UF);
  }
}

TEST_F(XMLImportNFe, TheCaptureLogIsKeptOnlyWithItsMarkerAndGrowsFromRunToRun) {
  TAmbiente::SetPastaDados(FPasta.string());
  struct TVolta {
    ~TVolta() { TAmbiente::SetPastaDados(""); }
  } wVolta;
  std::filesystem::create_directories(FPasta / "PulvoKVT");
  TNota t;
  t.Numero = 1000;
  const std::string a = Arquivo("log.xml", XML(t));
  auto Linhas = [&]() {
    std::vector<std::string> r;
    std::ifstream i(TXMLImportNFe::GetArquivoLogPulvo());
    for (std::string l; std::getline(i, l);) r.push_back(l);
    return r;
  };
  const struct {
    bool Marcador;
    TTipoImportacaoAutomatica Tipo;
    bool SomenteLeitura;
    size_t Linhas;
  } wCasos[] = {{false, tiaIntegracaoArquivosCliente, false, 0}, {true, tiaNenhum, false, 0},
                {true, tiaIntegracaoArquivosCliente, true, 0}, {true, tiaIntegracaoArquivosCliente, false, 7},
                {true, tiaPulvo, false, 14}};
  for (const auto& c : wCasos) {
    if (c.Marcador) std::ofstream(TXMLImportNFe::GetMarcadorLogPulvo()) << "";
    auto* i = Importador();
    i->setTipoImportacaoAutomatica(c.Tipo);
    i->SetSomenteLeitura(c.SomenteLeitura);
    Executa(i, {a});
    const auto l = Linhas();
    ASSERT_EQ(l.size(), c.Linhas) << c.Tipo << " " << c.Marcador;
    if (l.empty()) continue;
    EXPECT_NE(l.front().find(": Iniciou importação do XML (NF-e/NFC-e) na empresa 1"), std::string::npos) << l.front();
    EXPECT_EQ(l.front()[2], '/');
    EXPECT_EQ(l.back().substr(19), ": -------------------");
    EXPECT_EQ(std::filesystem::status(TXMLImportNFe::GetArquivoLogPulvo()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

TEST_F(XMLImportNFe, TheFacadeRunsTheImporterOnItsFilesAndLearnsTheirKeys) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = 1;
    f->FTipoImportacaoAutomatica = tiaTrovo;  // unattended: no dates on a screen
    f->FChamarTreeview = false;                 // and no review screen: the facade confirms
    TNota a, b;
    a.Numero = 1100 + wRun * 10;
    b.Numero = a.Numero + 1;
    b.DhEmi = "2023-11-02T10:00:00-03:00";
    f->FDiretorioArquivos = {{Arquivo("fa.xml", XML(a)), nullptr}, {Arquivo("fb.xml", XML(b)), nullptr}};
    ASSERT_TRUE(f->IniciaProcesso());
    auto* n = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 2 * wRun) << wRun;
    ASSERT_TRUE(f->FDiretorioArquivos[1].FDados);
    EXPECT_EQ(f->FDiretorioArquivos[1].FDados->wChaveNFE_cte, TChaveNFE::GetMask(ChaveNota(cFornecedor, b.Numero)));
    EXPECT_EQ(f->FCNPJEmitente, cFornecedor);
    ConfereLivros();
    delete f;
  }
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 4);
}

// The automatic run gives each entry its withholdings row; run as the command line runs it (its
// entries staged in the run's session) it stores the rows the run through the facade holding them in
// memory stores, twice (the withholdings were left in memory under staged entries and the
// confirmation refused the whole run).
TEST_F(XMLImportNFe, TheUnattendedFacadeStoresTheWithholdingsOfItsStagedEntries) {
  auto wRoda = [&](int prNumero) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = 1;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    TNota a, b;
    a.Numero = prNumero;
    b.Numero = prNumero + 1;
    b.DhEmi = "2023-11-02T10:00:00-03:00";
    f->FDiretorioArquivos = {{Arquivo("wa.xml", XML(a)), nullptr}, {Arquivo("wb.xml", XML(b)), nullptr}};
    const bool wOk = f->IniciaProcesso();
    delete f;
    return wOk;
  };
  auto wRetencoes = [&](int prNumero) {
    const std::string n = std::to_string(prNumero);
    return FBanco.Conexao()
        .ValorSQL("select coalesce(list(d.L, ' '), '') from (select (cast(h.BDNUMDOCINI as integer) - " + n + ") || "
                  "':' || coalesce(r.BDVLRPIS, '-') || '|' || coalesce(r.BDVLRCOFINS, '-') || '|' || "
                  "coalesce(r.BDVLRCSOCIAL, '-') || '|' || coalesce(r.BDVLRIR, '-') as L from OKA_EMP_TMOVENT h join "
                  "OKA_EMP_TMOVENTRET r on r.BDCODEMP = h.BDCODEMP and r.BDCHAVE = h.BDCHAVE where h.BDCODEMP = 1 and "
                  "cast(h.BDNUMDOCINI as integer) between " + n + " and " + n + " + 1 order by 1) d")
        .AsString();
  };
  ASSERT_TRUE(wRoda(1300));  // entries in memory
  ConfereLivros();
  const std::string wEsperado = wRetencoes(1300);
  EXPECT_EQ(wEsperado, "0:-|-|-|- 1:-|-|-|-");
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and cast(BDNUMDOCINI as integer) between 1300 and 1301"), 2);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    const int wNumero = 1400 + wRun * 10;
    {
      teste::TExecucaoDesassistida wDesassistida;
      ASSERT_TRUE(wRoda(wNumero)) << wRun;
    }
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and cast(BDNUMDOCINI as integer) between " +
                    std::to_string(wNumero) + " and " +
                    std::to_string(wNumero + 1)),
              2)
        << wRun;
    EXPECT_EQ(wRetencoes(wNumero), wEsperado) << wRun;
    ConfereLivros();
  }
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 6);
}

TEST_F(XMLImportNFe, ASecondRunOfTheSameImporterMakesItsOwnManagers) {
  auto* i = Importador();
  TNota a;
  a.Numero = 1200;
  a.Cobr = "<fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>100.00</vDup></dup>";
  const std::string wArq = Arquivo("r.xml", XML(a));
  Executa(i, {wArq});
  ASSERT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
  ConfirmaEntradas(i->LancamentoEntradaDAO);
  ConfereLivros();
  a.Numero = 1201;
  Executa(i, {Arquivo("r2.xml", XML(a))});
  // Fresh managers: only this run's note, with its own installment.
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
  EXPECT_EQ(i->MovParEntDAO->RecordCount(), 1);
  EXPECT_TRUE(Mensagens(i).empty());
  ConfirmaEntradas(i->LancamentoEntradaDAO);
  ConfereLivros();
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR"), 2);
}

}  // namespace XMLImportNFeTest_
