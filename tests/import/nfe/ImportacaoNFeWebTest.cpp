// The NF-e import by access key as the host drives it: a key list, the company and period, a
// portal client standing for the national portal (pages written here as caption lists), Execute
// and the NF-e review. A note read by key and the same note read from its XML file give the same
// rows; a second run over stored keys adds nothing; another company; a cancelled note; the side
// of a note; dates the page shows that are not dates. Ledger and orphan checks after each
// confirmed scenario.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uImportacaoTransferencias.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "import/nfe/uImportacaoMovEntSaiWebNFeMGR.h"
#include "import/nfe/uImportacaoNFeWebPagina.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/PortalNFeTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ImportacaoNFeWebTest_ {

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

// One product of a note: code, CFOP, quantity, value, discount, ICMS base/rate/value ("" none);
// for its file, an ICMS group in place of the ICMS00 one and elements inside prod.
struct TProdutoPaginaTeste {
  std::string Codigo, CFOP, Qtd, Valor, Desconto = {}, BC = {}, Aliq = {}, ICMS = {};
  std::string ICMSXML = {}, ProdXML = {};
};

// A note of prEmit to prDest as the portal shows it, and the same note as its XML file.
struct TNota {
  std::string Emit, Dest;
  int Numero = 0;
  std::string Tipo = "1";  // operation type: 1 outgoing, 0 incoming
  std::vector<TProdutoPaginaTeste> Produtos;
  std::string Desconto;  // note discount, Brazilian format
  std::string Total;
  std::vector<std::pair<std::string, std::string>> Parcelas;  // due date (dd/mm/yyyy), value
  std::string Situacao = "Autorizada";
  std::string DataCancelamento;
  std::string Descricao;
  std::string Emissao = "05/03/2024 10:00:00-03:00";
  std::string Natureza = "Venda";
  std::vector<std::string> Referencias;  // referenced access keys
  std::string BaseFunRural, ValorFunRural;
  bool Servico = false;  // a service item "S1" of 50,00 with ISS 5 % (2,50), CFOP 5933
  std::string Estrangeiro;  // a recipient abroad of this name, known by its foreign id only (Dest unused)
};

std::string Ponto(std::string v) {
  std::string r;
  for (char c : v)
    if (c == ',') r += '.';
    else if (c != '.') r += c;
  return r;
}

TPaginaNFe Pagina(const TNota& n) {
  TPaginaNFe p;
  p.Situacao = TPaginaNFe::spLida;
  const std::string k = Chave(n.Emit, n.Numero);
  auto add = [&](int a, const std::string& c, const std::string& v) { p.Campos.push_back({a, c, v}); };
  add(1, "Chave de Acesso", k.substr(0, 4) + " " + k.substr(4, 4) + " " + k.substr(8));
  add(1, "Modelo", "55");
  add(1, "Série", "1");
  add(1, "Número", std::to_string(n.Numero));
  add(1, "Data de emissão", n.Emissao);
  add(1, "Tipo da Operação", n.Tipo + " - " + (n.Tipo == "0" ? "Entrada" : "Saída"));
  add(1, "Destino da operação", "1 - Operação interna");
  add(1, "Consumidor final", "0 - Normal");
  add(1, "Natureza da Operação", n.Natureza);
  add(1, "Situação", n.Situacao);
  if (!n.DataCancelamento.empty()) add(1, "Data/Hora do Cancelamento", n.DataCancelamento);
  add(1, "Forma de Pagamento", n.Parcelas.empty() ? "0 - Pagamento à vista" : "1 - Pagamento a prazo");
  for (int a : {2, 3}) {
    if (a == 3 && !n.Estrangeiro.empty()) {
      add(a, "Id. Estrangeiro", "A99887766");
      add(a, "Nome / Razão Social", n.Estrangeiro);
      add(a, "Endereço", "Main St");
      add(a, "Município", "9999999 - EXTERIOR");
      add(a, "UF", "EX");
      add(a, "País", "249 - ESTADOS UNIDOS");
      continue;
    }
    const std::string d = a == 2 ? n.Emit : n.Dest;
    add(a, "CNPJ", d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12));
    add(a, "Nome / Razão Social", "Parte " + d);
    add(a, "Endereço", "Rua A");
    add(a, "Bairro / Distrito", "Centro");
    add(a, "Município", "3550308 - São Paulo");
    add(a, "UF", "SP");
    add(a, "CEP", "01001-000");
    add(a, "País", "1058 - Brasil");
    add(a, "Inscrição Estadual", "123");
  }
  int i = 0;
  for (const TProdutoPaginaTeste& r : n.Produtos) {
    const std::string s = "(" + std::to_string(++i) + ")";
    add(4, "Código do Produto" + s, r.Codigo);
    add(4, "Descrição" + s, "Produto " + r.Codigo);
    add(4, "Código NCM" + s, "22021000");
    add(4, "CFOP" + s, r.CFOP);
    add(4, "Unidade Comercial" + s, "UN");
    add(4, "Qtd." + s, r.Qtd);
    add(4, "Valor(R$)" + s, r.Valor);
    if (!r.Desconto.empty()) add(4, "Valor do Desconto" + s, r.Desconto);
    add(4, "Origem da Mercadoria" + s, "0 - Nacional");
    if (!r.ICMS.empty()) {
      add(4, "Tributação do ICMS" + s, "00 - Tributada integralmente");
      add(4, "Base de Cálculo do ICMS Normal" + s, r.BC);
      add(4, "Alíquota do ICMS Normal" + s, r.Aliq);
      add(4, "Valor do ICMS Normal" + s, r.ICMS);
    }
  }
  if (n.Servico) {
    const std::string s = "(" + std::to_string(++i) + ")";
    add(4, "Código do Produto" + s, "S1");
    add(4, "Descrição" + s, "Serviço S1");
    add(4, "CFOP" + s, "5933");
    add(4, "Unidade Comercial" + s, "UN");
    add(4, "Qtd." + s, "1,0000");
    add(4, "Valor(R$)" + s, "50,00");
    add(4, "Base de Cálculo ISSQN" + s, "50,00");
    add(4, "Alíquota ISSQN" + s, "5,00");
    add(4, "Valor ISSQN" + s, "2,50");
    add(4, "Município ISSQN" + s, "3550308");
    add(4, "Serviço ISSQN" + s, "14.01");
    add(4, "Indicador da exigibilidade do ISS ISSQN" + s, "1");
    add(4, "Indicador de Incentivo Fiscal ISSQN" + s, "2");
  }
  if (!n.BaseFunRural.empty()) add(5, "Base de Cálculo Previdência Social", n.BaseFunRural);
  if (!n.ValorFunRural.empty()) add(5, "Valor Retido Previdência Social", n.ValorFunRural);
  add(5, "Valor Total dos Produtos", "0");
  if (!n.Desconto.empty()) add(5, "Valor Total dos Descontos", n.Desconto);
  add(5, "Valor Total da Nota", n.Total);
  add(6, "Modalidade do Frete", "9 - Sem Ocorrência de Transporte");
  if (!n.Parcelas.empty()) add(7, "Número", std::to_string(n.Numero));
  i = 0;
  for (const auto& [d, v] : n.Parcelas) {
    const std::string s = "(" + std::to_string(++i) + ")";
    add(7, "Número" + s, "00" + std::to_string(i));
    add(7, "Vencimento" + s, d);
    add(7, "Valor" + s, v);
  }
  if (!n.Descricao.empty()) add(8, "Descrição", n.Descricao);
  i = 0;
  for (const std::string& k : n.Referencias) add(8, "Chave de Acesso(" + std::to_string(++i) + ")", k);
  return p;
}

std::string Referencias(const TNota& n) {
  std::string r;
  for (const std::string& k : n.Referencias) r += "<NFref><refNFe>" + k + "</refNFe></NFref>";
  return r;
}

std::string XML(const TNota& n) {
  const std::string k = Chave(n.Emit, n.Numero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>Brasil</xPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
                  "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>" + n.Natureza + "</natOp><indPag>" +
                  (n.Parcelas.empty() ? "0" : "1") + "</indPag><mod>55</mod><serie>1</serie><nNF>" +
                  std::to_string(n.Numero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>" + n.Tipo +
                  "</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal>" + Referencias(n) + "</ide>" +
                  parte("emit", "enderEmit", n.Emit) +
                  (n.Estrangeiro.empty() ? parte("dest", "enderDest", n.Dest)
                                         : "<dest><idEstrangeiro>A99887766</idEstrangeiro><xNome>" + n.Estrangeiro +
                                               "</xNome><enderDest><xLgr>Main St</xLgr><cMun>9999999</cMun><xMun>EXTERIOR"
                                               "</xMun><UF>EX</UF><cPais>249</cPais><xPais>ESTADOS UNIDOS</xPais>"
                                               "</enderDest></dest>");
  int i = 0;
  for (const TProdutoPaginaTeste& r : n.Produtos) {
    x += "<det nItem=\"" + std::to_string(++i) + "\"><prod><cProd>" + r.Codigo + "</cProd><xProd>Produto " + r.Codigo +
         "</xProd><NCM>22021000</NCM><CFOP>" + r.CFOP + "</CFOP><uCom>UN</uCom><qCom>" + Ponto(r.Qtd) + "</qCom><vProd>" +
         Ponto(r.Valor) + "</vProd>" + (r.Desconto.empty() ? "" : "<vDesc>" + Ponto(r.Desconto) + "</vDesc>") +
         r.ProdXML + "</prod><imposto>";
    if (!r.ICMSXML.empty())
      x += "<ICMS>" + r.ICMSXML + "</ICMS>";
    else if (!r.ICMS.empty())
      x += "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>" + Ponto(r.BC) + "</vBC><pICMS>" + Ponto(r.Aliq) +
           "</pICMS><vICMS>" + Ponto(r.ICMS) + "</vICMS></ICMS00></ICMS>";
    x += "</imposto></det>";
  }
  if (n.Servico)
    x += "<det nItem=\"" + std::to_string(++i) + "\"><prod><cProd>S1</cProd><xProd>Serviço S1</xProd><CFOP>5933</CFOP>"
         "<uCom>UN</uCom><qCom>1</qCom><vProd>50.00</vProd></prod><imposto><ISSQN><vBC>50.00</vBC><vAliq>5.00</vAliq>"
         "<vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG><cListServ>14.01</cListServ><indISS>1</indISS>"
         "<indIncentivo>2</indIncentivo></ISSQN></imposto></det>";
  std::string wRet;
  if (!n.BaseFunRural.empty()) wRet += "<vBCRetPrev>" + Ponto(n.BaseFunRural) + "</vBCRetPrev>";
  if (!n.ValorFunRural.empty()) wRet += "<vRetPrev>" + Ponto(n.ValorFunRural) + "</vRetPrev>";
  if (!wRet.empty()) wRet = "<retTrib>" + wRet + "</retTrib>";
  x += "<total><ICMSTot>" + (n.Desconto.empty() ? "" : "<vDesc>" + Ponto(n.Desconto) + "</vDesc>") + "<vNF>" +
       Ponto(n.Total) + "</vNF></ICMSTot>" + wRet + "</total><transp><modFrete>9</modFrete></transp>";
  if (!n.Parcelas.empty()) {
    x += "<cobr><fat><nFat>" + std::to_string(n.Numero) + "</nFat></fat>";
    i = 0;
    for (const auto& [d, v] : n.Parcelas)
      x += "<dup><nDup>00" + std::to_string(++i) + "</nDup><dVenc>" + d.substr(6, 4) + "-" + d.substr(3, 2) + "-" +
           d.substr(0, 2) + "</dVenc><vDup>" + Ponto(v) + "</vDup></dup>";
    x += "</cobr>";
  }
  if (!n.Descricao.empty()) x += "<infAdic><infCpl>" + n.Descricao + "</infCpl></infAdic>";
  return x + "</infNFe></NFe><protNFe><infProt><chNFe>" + k +
         "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

using teste::TPortalNFeDeTeste;

class ImportacaoNFeWeb : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TInconsistencias_KVT FInc{nullptr};
  TPortalNFeDeTeste FPortal;
  std::vector<TItemChaveWeb> FLista;
  fs::path FPasta;
  int FArquivo = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Con().ValorSQL("select count(*) from " + s).AsInt64Def()); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfewebXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', '") +
        cEmpresa + "', 3550308, 26)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', '") +
        cOutra + "', 3550308, 26)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    // Both companies keep product lines on both sides.
    for (const char* e : {"1", "2"})
      SQL(std::string("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (") +
          e + ", 190001, 'TRUE', 'TRUE')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    fs::remove_all(FPasta);
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::unique_ptr<TImportacaoMovEntSaiWebNFeMGR> Importador(int prEmp) {
    std::unique_ptr<TImportacaoMovEntSaiWebNFeMGR> w(TImportacaoMovEntSaiWebNFeMGR::CreateMgr(FDono.get()));
    w->SetEmpresa(prEmp);
    w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    w->SetListaChaves(&FLista);
    w->SetInconsistencias(&FInc);
    w->SetIgnoraCertificado(true);
    w->SetFonteHTTP(&FPortal);
    w->SetTipoImportacaoAutomatica(tiaTrovo);
    return w;
  }

  // The host's run over the notes' keys: stored keys filtered, Execute, the review confirms.
  std::unique_ptr<TImportacaoMovEntSaiWebNFeMGR> Importa(int prEmp, const std::vector<TNota>& prNotas,
                                                         bool prConfirma = true) {
    FLista.clear();
    for (const TNota& n : prNotas) {
      const std::string k = Chave(n.Emit, n.Numero);
      FPortal.FPaginas[k] = Pagina(n);
      FLista.push_back({k});
    }
    auto w = Importador(prEmp);
    w->DeletarChavesJaLancadas();
    w->Execute();
    if (prConfirma) Confirma(*w, prEmp);
    return w;
  }
  // The NF-e review confirms what the run staged.
  void Confirma(TImportacaoMovEntSaiWebNFeMGR& prImp, int prEmp) {
    if (!prImp.ExisteRegistroParaImportar()) return;
    auto* u = new TUtilImportacao_NFe_Treeview(&prImp);
    u->SetListaDAO(prImp.GetListaDAOImportacao());
    u->SetCodEmp(prEmp);
    u->SetInconsistencias(&FInc);
    EXPECT_TRUE(u->ExecutaImportacao());
  }

  // The same notes from their files through the import facade, confirmed by the review.
  void ImportaXML(int prEmp, const std::vector<TNota>& prNotas) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    std::unique_ptr<TImportacaoPadraoYK> wDono(f);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const TNota& n : prNotas) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << XML(n);
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i)
        w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-")
                                             : l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2)
                                                                                    : l[i].AsString());
      r.push_back(w);
    }
    return r;
  }

  // A company's stored entries with what hangs on them, without the company's own codes.
  std::vector<std::string> Entradas(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const char* q :
         {"select h.BDNUMDOCINI, h.BDSERIE, h.BDMODELO, h.BDVALORNOTA, h.BDDESCONTONOTA, h.BDCODSITNF, h.BDCHAVENFE, "
          "h.BDCONDPGTO, h.BDDATAEMISSAO from OKA_EMP_TMOVENT h where h.BDCODEMP = ",
          "select h.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS, i.BDALIQICMS, i.BDVLRICMS from "
          "OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where "
          "i.BDCODEMP = ",
          "select h.BDNUMDOCINI, p.BDORDEM, p.BDORDEMPRO, p.BDQTDITEM, p.BDVLRITEM, p.BDVLRDESC from OKA_EMP_TMOVPROENT p "
          "join OKA_EMP_TMOVENT h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = ",
          "select h.BDNUMDOCINI, p.BDORDEMPAR, p.BDPARCELAPAR, p.BDVALORPAR, p.BDDATAVENCTOPAR from OKA_EMP_TMOVENTPAR p "
          "join OKA_EMP_TMOVENT h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = "})
      for (const auto& l : Linhas(std::string(q) + e + " order by 1, 2, 3")) r.push_back(l);
    return r;
  }

  // The SPED complements, Funrural and service entries of a company's stored entries.
  std::vector<std::string> Complementos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string j = " join OKA_EMP_TMOVENT h on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = c.BDCHAVE where c.BDCODEMP = ";
    std::vector<std::string> r;
    for (const std::string& q :
         {"select 'C110', h.BDNUMDOCINI, c.BDORDEMIC, c.BDDESCCOMPIC from OKA_EMP_TMOVENTINFCOM c" + j,
          "select 'C113', h.BDNUMDOCINI, c.BDORDEMIC, c.BDORDEMDOCFREF, c.BDCHAVENFE, c.BDCODDOCFIS from "
          "OKA_EMP_TMOVENTDOCFREF c" + j,
          "select 'C100', h.BDNUMDOCINI, count(*) from OKA_EMP_TC100ENT c" + j + e + " group by 1, 2 --",
          "select 'FUN', h.BDNUMDOCINI, c.BDVLRBC, c.BDALIQFPAS, c.BDVLRFPAS, c.BDALIQFUNRURAL, c.BDVLRFUNRURAL from "
          "OKA_EMP_TMOVENTFUNRURAL c" + j,
          std::string("select 'SER', s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODTIPO, s.BDCODSITNF, i.BDCODNAT, i.BDVLRCONTAB, "
                      "i.BDBCISSSER, i.BDVLRISSSER from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
                      "s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = "),
          std::string("select 'LIG', h.BDNUMDOCINI, s.BDNUMDOCINI from TOL_OKA_EMP_TMOVENT_SER v join OKA_EMP_TMOVENT h on "
                      "h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = v.BDCHAVEENT join OKA_EMP_TMOVSER s on s.BDCODEMP = "
                      "v.BDCODEMP and s.BDCHAVE = v.BDCHAVESER where v.BDCODEMP = ")})
      for (const auto& l : Linhas(q + e + " order by 1, 2, 3")) r.push_back(l);
    return r;
  }

  std::vector<std::string> Mensagens() const {
    std::vector<std::string> r;
    for (const auto& i : FInc.Itens()) r.push_back(i.FMensagem);
    return r;
  }
};

TNota NotaDeCompra(const std::string& prDest, int prNumero) {
  TNota n;
  n.Emit = cFornecedor;
  n.Dest = prDest;
  n.Numero = prNumero;
  n.Produtos = {{"A1", "5102", "2,0000", "60,00", "", "60,00", "18,00", "10,80"},
                {"B2", "5102", "1,0000", "40,00", "", "40,00", "12,00", "4,80"}};
  n.Desconto = "10,00";
  n.Total = "90,00";
  n.Parcelas = {{"05/04/2024", "30,00"}, {"05/05/2024", "30,00"}, {"05/06/2024", "30,00"}};
  return n;
}

TEST_F(ImportacaoNFeWeb, ANoteByKeyGivesTheRowsOfItsFileAndASecondRunAddsNothing) {
  const TNota wNota = NotaDeCompra(cEmpresa, 501);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    FInc.Clear();
    auto w = Importa(1, {wNota});
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR where BDCODEMP = 1"), 3) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 2) << wRun;
    // The list keeps only keys not imported: none.
    EXPECT_TRUE(FLista.empty()) << wRun;
    ConfereLivros();
  }
  // The same note addressed to company 2, read from its file there.
  TNota wOutra = NotaDeCompra(cOutra, 501);
  ImportaXML(2, {wOutra});
  const auto wPorChave = Entradas(1), wPorArquivo = Entradas(2);
  ASSERT_FALSE(wPorChave.empty());
  EXPECT_EQ(wPorChave, wPorArquivo);
  // The products of one CFOP make one item line; the note's discount leaves it at the note's 90,00.
  const auto wItens = Linhas("select BDVLRCONTAB from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 order by BDORDEM");
  EXPECT_EQ(wItens, (std::vector<std::string>{"90,00"}));
  EXPECT_EQ(Linhas("select BDVALORNOTA from OKA_EMP_TMOVENT where BDCODEMP = 1"), std::vector<std::string>{"90,00"});
  EXPECT_EQ(Linhas("select BDVLRITEM from OKA_EMP_TMOVPROENT where BDCODEMP = 1 order by BDORDEMPRO"),
            (std::vector<std::string>{"60,00", "40,00"}));
  ConfereLivros();
}

// An entry stored without its access key (typed, or read from a file that has none) is the note of
// a file with its model, series and number from the same issuer: that file adds nothing; another
// number, or the same number of another issuer, is imported.
TEST_F(ImportacaoNFeWeb, AnEntryStoredWithoutItsKeyIsFoundByModelSeriesNumberAndIssuer) {
  ImportaXML(1, {NotaDeCompra(cEmpresa, 501)});
  ASSERT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1);
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVENT set BDCHAVENFE = null where BDCODEMP = 1");
  TNota wOutroEmitente = NotaDeCompra(cEmpresa, 501);
  wOutroEmitente.Emit = cOutra;
  const struct {
    const char* Caso;
    TNota Nota;
    long long Entradas;
  } cCasos[] = {{"the same note", NotaDeCompra(cEmpresa, 501), 1},
                {"another number", NotaDeCompra(cEmpresa, 502), 2},
                {"the same number of another issuer", wOutroEmitente, 3},
                {"the same note once more", NotaDeCompra(cEmpresa, 501), 3}};
  for (const auto& c : cCasos) {
    ImportaXML(1, {c.Nota});
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), c.Entradas) << c.Caso;
  }
  ConfereLivros();
}

// An export to a buyer abroad, known by its foreign id only: by key (twice) and from its file in
// another company, the exit names the same participant, registered once without a document in
// the state "EX"; the exits' rows are the same by either path.
TEST_F(ImportacaoNFeWeb, AnExportToABuyerAbroadNamesItsParticipantByKeyAndByFile) {
  auto wExportacao = [](const std::string& prEmit, int prNumero) {
    TNota n;
    n.Emit = prEmit;
    n.Estrangeiro = "Acme Imports LLC";
    n.Numero = prNumero;
    n.Produtos = {{"A1", "7102", "1,0000", "100,00", "", "", "", ""}};
    n.Total = "100,00";
    return n;
  };
  auto wSaidas = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, coalesce(t.BDNOMETER, '-'), coalesce(t.BDCGCTER, '-'), u.BDSIGLAUF, "
                  "t.BDCODPAIS, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIITENS i on "
                  "i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE left join TTERCEIRO t on t.BDCODTER = h.BDCODTER "
                  "left join TUF u on u.BDCODUF = t.BDCODUF where h.BDCODEMP = " + std::to_string(prEmp));
  };
  const std::vector<std::string> wEsperado = {"520|Acme Imports LLC|-|EX|249|7102000|100,00"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {wExportacao(cEmpresa, 520)});
    EXPECT_EQ(wSaidas(1), wEsperado) << wRun;
    ConfereLivros();
  }
  ImportaXML(2, {wExportacao(cOutra, 520)});
  EXPECT_EQ(wSaidas(2), wEsperado);
  EXPECT_EQ(Conta("TTERCEIRO"), 1);
  ConfereLivros();
}

TEST_F(ImportacaoNFeWeb, ComplementsFunruralAndServicesAreTheRowsOfTheFile) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1");
  SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
      "Eletrônica')");
  auto Nota = [](const std::string& prDest) {
    TNota n = NotaDeCompra(prDest, 550);
    n.Produtos[1].CFOP = "5405";
    n.Descricao = "Pedido 123 entregue no depósito";
    n.Referencias = {Chave(cFornecedor, 901), Chave(cFornecedor, 902), Chave(cFornecedor, 903)};
    n.BaseFunRural = "10.000,00";
    n.ValorFunRural = "150,00";
    n.Servico = true;
    n.Total = "140,00";
    return n;
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Nota(cEmpresa)});
    ConfereLivros();
  }
  ImportaXML(2, {Nota(cOutra)});
  const auto wPorChave = Complementos(1);
  EXPECT_EQ(wPorChave, Complementos(2));
  EXPECT_EQ(Entradas(1), Entradas(2));
  // Three referenced keys in order; the Funrural split; the discount over two item lines.
  int wC113 = 0;
  for (const auto& l : wPorChave) wC113 += l.rfind("C113|", 0) == 0;
  EXPECT_EQ(wC113, 3);
  EXPECT_NE(std::find(wPorChave.begin(), wPorChave.end(), "FUN|550|10000,00|0,20|20,00|1,30|130,00"), wPorChave.end());
  // The note's discount spread over its three item lines (goods of two natures and the service):
  // they add up to the note's 140,00.
  EXPECT_EQ(Linhas("select BDVLRCONTAB from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 order by BDCODNAT"),
            (std::vector<std::string>{"56,00", "37,33", "46,67"}));
  EXPECT_EQ(Linhas("select BDVALORNOTA from OKA_EMP_TMOVENT where BDCODEMP = 1"), std::vector<std::string>{"140,00"});
  EXPECT_NE(std::find(wPorChave.begin(), wPorChave.end(), "SER|550|1|153|0|1933000|50,00|50,00|2,50"), wPorChave.end());
  EXPECT_NE(std::find(wPorChave.begin(), wPorChave.end(), "C110|550|1|Pedido 123 entregue no depósito"), wPorChave.end());
  ConfereLivros();
}

// The portal's pages of referenced notes, each asked for recorded (none has data here).
class TPaginasReferenciadasDeTeste : public TFontePaginasNFe {
public:
  std::vector<std::string> FChamadas;
  TPaginaNFe Busca(const std::string& prChave) override {
    FChamadas.push_back(prChave);
    return TPaginaNFe();
  }
};

TEST_F(ImportacaoNFeWeb, UnattendedTheReferencedNotesAreFetchedAsThePlanSays) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1, BDCODPLANOINCONS = 7");
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDIMPNFEREFER) VALUES (7, 'FALSE')");
  SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
      "Eletrônica')");
  int wNumero = 640;
  for (const char* wPlano : {"FALSE", "TRUE"}) {
    SQL(std::string("UPDATE OKA_BASE_TACOESINCONS SET BDIMPNFEREFER = '") + wPlano + "'");
    TNota n = NotaDeCompra(cEmpresa, ++wNumero);
    n.Referencias = {Chave(cFornecedor, 901), Chave(cFornecedor, 902)};
    n.Descricao = "Devolução das notas 901 e 902";
    TPaginasReferenciadasDeTeste wFonte;
    FLista = {{Chave(n.Emit, n.Numero)}};
    FPortal.FPaginas[Chave(n.Emit, n.Numero)] = Pagina(n);
    auto w = Importador(1);
    w->SetFontePaginasReferenciadas(&wFonte);
    w->Execute();
    EXPECT_TRUE(w->ExisteRegistroParaImportar());
    EXPECT_EQ(wFonte.FChamadas.size(), wPlano[0] == 'T' ? 2u : 0u) << wPlano;
    Confirma(*w, 1);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTDOCFREF c join OKA_EMP_TMOVENT h on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = "
                    "c.BDCHAVE where h.BDNUMDOCINI = '" + std::to_string(n.Numero) + "'"),
              2);
    ConfereLivros();
  }
}

TEST_F(ImportacaoNFeWeb, AFunruralValueWithoutItsBaseIsToldAndWritesNoRow) {
  TNota n = NotaDeCompra(cEmpresa, 560);
  n.ValorFunRural = "150,00";
  auto w = Importa(1, {n}, false);
  const auto m = Mensagens();
  Confirma(*w, 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENTFUNRURAL"), 0);
  EXPECT_NE(std::find_if(m.begin(), m.end(),
                         [](const std::string& s) { return s.find("não lançado: a nota não informa a base") != std::string::npos; }),
            m.end());
  ConfereLivros();
}

TEST_F(ImportacaoNFeWeb, AnotherCompanyAndAnExitEachOnTheirSide) {
  TNota wVenda = NotaDeCompra(cOutra, 610);
  wVenda.Emit = cEmpresa;  // company 1 sells to company 2
  Importa(1, {wVenda});
  Importa(2, {wVenda});
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '610'"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 2 and BDNUMDOCINI = '610'"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVPROSAI where BDCODEMP = 1"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIPAR where BDCODEMP = 1"), 3);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
  ConfereLivros();
}

TEST_F(ImportacaoNFeWeb, CancelledDeniedAndWalkInNotes) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDNAOIMPORTAAVULSA) VALUES (1, 'TRUE')");
  TNota wCancelada = NotaDeCompra(cEmpresa, 520), wDenegada = NotaDeCompra(cEmpresa, 521),
        wAvulsa = NotaDeCompra(cEmpresa, 522);
  wCancelada.Situacao = "Cancelada";
  wCancelada.DataCancelamento = "20/03/2024 09:00:00-03:00";
  wDenegada.Situacao = "Uso Denegado";
  TPaginaNFe p = Pagina(wAvulsa);
  p.Campos.push_back({1, "Processo", "Nota fiscal avulsa"});
  FPortal.FPaginas[Chave(wAvulsa.Emit, wAvulsa.Numero)] = p;
  FLista = {{Chave(wAvulsa.Emit, wAvulsa.Numero)}};
  auto w = Importador(1);
  w->Execute();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Nota não importada: nota fiscal avulsa " +
                                                  Chave(wAvulsa.Emit, wAvulsa.Numero)});
  EXPECT_FALSE(w->ExisteRegistroParaImportar());
  Importa(1, {wCancelada, wDenegada});
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"520|2", "521|4"}));
  ConfereLivros();
}

TEST_F(ImportacaoNFeWeb, TheSideOfANoteFollowsTheCompanyAndTheOperationType) {
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDIMPORTARSAIDATER) VALUES (7, 'FALSE')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 7 WHERE BDCODEMP = 1");
  struct TCaso {
    const char* Emit;
    const char* Dest;
    const char* Tipo;
    bool SaidaTerceiro;
    TTipoImpNota Esperado;
  };
  const TCaso cCasos[] = {
      {cEmpresa, cFornecedor, "0", false, tnEntrada},  // own incoming note
      {cEmpresa, cFornecedor, "1", false, tnSaida},
      {cFornecedor, cEmpresa, "1", false, tnEntrada},
      {cFornecedor, cEmpresa, "0", false, tnNenhum},  // a third party's incoming note
      {cFornecedor, cEmpresa, "0", true, tnSaida},
      {cFornecedor, cOutra, "1", false, tnNenhum},
  };
  for (const TCaso& c : cCasos) {
    SQL(std::string("UPDATE OKA_BASE_TACOESINCONS SET BDIMPORTARSAIDATER = '") + (c.SaidaTerceiro ? "TRUE" : "FALSE") +
        "'");
    TNota n = NotaDeCompra(c.Dest, 1);
    n.Emit = c.Emit;
    n.Tipo = c.Tipo;
    const TPaginaNFe p = Pagina(n);
    auto w = Importador(1);
    FLista.clear();
    w->Execute();  // reads the company and its plan
    EXPECT_EQ(w->GetTipoNFe(TLeitorPaginaNFe(p)), c.Esperado) << c.Emit << " " << c.Dest << " " << c.Tipo;
    EXPECT_EQ(w->FEmissaoTerceiro, c.SaidaTerceiro && c.Esperado == tnSaida);
  }
  // A note of neither side is told and not imported.
  FInc.Clear();
  TNota n = NotaDeCompra(cOutra, 530);
  Importa(1, {n});
  const auto m = Mensagens();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), "Nota não importada: nota " + Pagina(n).GetCampo("Chave de Acesso", 1) +
                          " diferente do CNPJ da empresa '" + cEmpresa + "'");
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 0);
}

TEST_F(ImportacaoNFeWeb, NotesOutOfThePeriodAreSkippedAndDatesThatAreNotDatesAreTold) {
  TNota wDepois = NotaDeCompra(cEmpresa, 540);
  wDepois.Emissao = "01/04/2024 10:00:00";
  TNota wVencimento = NotaDeCompra(cEmpresa, 541);
  wVencimento.Parcelas[1].first = "31/02/2024";
  TNota wEmissao = NotaDeCompra(cEmpresa, 542);
  wEmissao.Emissao = "05/13/2024";
  auto w = Importa(1, {wDepois, wVencimento, wEmissao});
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 0);
  EXPECT_FALSE(w->ExisteRegistroParaImportar());
  const auto m = Mensagens();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_NE(m[0].find("Data de vencimento inválida (\"31/02/2024\")"), std::string::npos) << m[0];
  EXPECT_NE(m[1].find("data de emissão inválida"), std::string::npos) << m[1];
  // Nothing staged: the host is told so and no review is opened.
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  w->ChamaProcessoTreeView();
  EXPECT_TRUE(wPedidos.empty());
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  EXPECT_FALSE(FRoteiro.ListasMostradas().empty());
}

TEST_F(ImportacaoNFeWeb, ATransferFromAnotherCompanyOfTheDatabaseIsCollectedAndOffered) {
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP) VALUES (1, 202403, '111')");
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP) VALUES (2, 202403, '123')");
  SQL("UPDATE TEMPRESAS SET BDIEEMP = '111' WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDIEEMP = '123' WHERE BDCODEMP = 2");
  SQL("INSERT INTO TPARGER (BDCODIGO, BDLANCTRANSF) VALUES (1, 'TRUE')");
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  int wNumero = 620;
  for (const char* wNatureza : {"Venda de mercadoria", "TRANSFERÊNCIA de mercadoria"}) {
    auto* d = new TImportacaoTransferencias(FDono.get());
    TNota n = NotaDeCompra(cEmpresa, ++wNumero);
    n.Emit = cOutra;
    n.Natureza = wNatureza;
    FLista = {{Chave(n.Emit, n.Numero)}};
    FPortal.FPaginas[Chave(n.Emit, n.Numero)] = Pagina(n);
    auto w = Importador(1);
    w->SetImportacaoTransferencias(d);
    w->Execute();
    const size_t wAntes = FRoteiro.Dialogos().size();
    FRoteiro.AddResposta(mrNo);
    w->ChamaProcessoTreeView();
    const bool wTransf = wNatureza[0] == 'T';
    EXPECT_EQ(d->GetDados()->RecordCount(), wTransf ? 1 : 0) << wNatureza;
    // The review is opened; the transfer question is asked only with something collected.
    EXPECT_EQ(wPedidos.size(), wTransf ? 2u : 1u);
    EXPECT_EQ(FRoteiro.Dialogos().size() > wAntes, wTransf) << wNatureza;
  }
}

TEST_F(ImportacaoNFeWeb, ADiscountOverItemsOfNoValueIsToldAndNotSpread) {
  TNota n = NotaDeCompra(cEmpresa, 590);
  n.Produtos = {{"A1", "5102", "1,0000", "0,00", "", "", "", ""}, {"B2", "5102", "1,0000", "0,00", "", "", "", ""}};
  n.Desconto = "10,00";
  n.Total = "0,00";
  n.Parcelas.clear();
  auto w = Importa(1, {n}, false);
  const auto m = Mensagens();
  Confirma(*w, 1);
  EXPECT_EQ(m, std::vector<std::string>{"Desconto da nota " + Pagina(n).GetCampo("Chave de Acesso", 1) +
                                         " não rateado nos itens: os itens da nota não têm valor."});
  // The header keeps the page's discount, as the note's file gives it.
  EXPECT_EQ(Linhas("select BDVALORNOTA, BDDESCONTONOTA from OKA_EMP_TMOVENT where BDCODEMP = 1"),
            std::vector<std::string>{"0,00|10,00"});
  EXPECT_EQ(Linhas("select BDVLRCONTAB from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), std::vector<std::string>{"0,00"});
  ConfereLivros();
}

TEST_F(ImportacaoNFeWeb, ASelfIssuedNoteIsAnEntryTooOnlyWhenAskedAndInstallmentsStayWithTheirNote) {
  // The company's note to itself; two suppliers' notes of the same number.
  TNota wPropria = NotaDeCompra(cEmpresa, 570);
  wPropria.Emit = cEmpresa;
  TNota wA = NotaDeCompra(cEmpresa, 580), wB = NotaDeCompra(cEmpresa, 580);
  wB.Emit = "98765432000198";
  wB.Parcelas = {{"10/04/2024", "90,00"}};
  for (bool wTambemEntrada : {false, true}) {
    FLista.clear();
    TNota n = wPropria;
    n.Numero += wTambemEntrada;
    FPortal.FPaginas[Chave(n.Emit, n.Numero)] = Pagina(n);
    FLista.push_back({Chave(n.Emit, n.Numero)});
    auto w = Importador(1);
    w->LancEntEmissaoPropria = wTambemEntrada;
    w->DeletarChavesJaLancadas();
    w->Execute();
    Confirma(*w, 1);
    const std::string wNum = "'" + std::to_string(n.Numero) + "'";
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = " + wNum), 1) << wTambemEntrada;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = " + wNum), wTambemEntrada ? 1 : 0);
    ConfereLivros();
  }
  Importa(1, {wA, wB});
  EXPECT_EQ(Linhas("select t.BDCGCTER, count(*), sum(p.BDVALORPAR) from OKA_EMP_TMOVENTPAR p join OKA_EMP_TMOVENT h on "
                   "h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE join TTERCEIRO t on t.BDCODTER = h.BDCODTER "
                   "where h.BDNUMDOCINI = '580' group by 1 order by 1"),
            (std::vector<std::string>{"12.345.678/0004-38|3|90,00", "98.765.432/0001-98|1|90,00"}));
  // Exit and entry keys are stored in one form (the 44 digits), which the stored-key filter reads:
  // the same keys again are all filtered out.
  std::vector<std::string> wGuardadas;
  for (const auto& l : Linhas("select BDCHAVENFE from OKA_EMP_TMOVSAI union all select BDCHAVENFE from OKA_EMP_TMOVENT")) {
    EXPECT_EQ(l, SoNumeros(l));
    EXPECT_EQ(l.size(), 44u);
    wGuardadas.push_back(l);
  }
  ASSERT_EQ(wGuardadas.size(), 5u);
  FLista.clear();
  for (const auto& k : wGuardadas) FLista.push_back({TChaveNFE::GetMask(k)});
  auto w = Importador(1);
  EXPECT_EQ(w->DeletarChavesJaLancadas(), 5);
  EXPECT_TRUE(FLista.empty());
  ConfereLivros();
}

// ---- rules of the page, each read back from the stored rows ------------------------------

// Sets a caption of a page (added when the page does not show it).
void Legenda(TPaginaNFe& p, int prAba, const std::string& prCaption, const std::string& prValor) {
  for (auto& c : p.Campos)
    if (c.Aba == prAba && c.Nome == prCaption) {
      c.Valor = prValor;
      return;
    }
  p.Campos.push_back({prAba, prCaption, prValor});
}

class ImportacaoNFeWebRegras : public ImportacaoNFeWeb {
protected:
  // The host's run over pages the test shaped, confirmed by the review.
  void ImportaPaginas(int prEmp, const std::vector<TPaginaNFe>& prPaginas) {
    FLista.clear();
    for (const TPaginaNFe& p : prPaginas) {
      const std::string k = SoNumeros(p.GetCampo("Chave de Acesso", 1));
      FPortal.FPaginas[k] = p;
      FLista.push_back({k});
    }
    auto w = Importador(prEmp);
    w->Execute();
    Confirma(*w, prEmp);
  }
  void UF(int prEmp, const char* prUF, int prConf, int prEnq) {
    SQL(std::string("UPDATE TEMPRESAS SET BDCODUF = (select BDCODUF from TUF where BDSIGLAUF = '") + prUF +
        "'), BDCODCONFICMSSPED = " + std::to_string(prConf) + ", BDCODENQFED = " + std::to_string(prEnq) +
        " WHERE BDCODEMP = " + std::to_string(prEmp));
  }
  std::vector<std::string> LinhasDaNota(const char* prTabela, const char* prCabecalho, const std::string& prCampos,
                                        int prNumero) {
    return Linhas("select " + prCampos + " from " + prTabela + " p join " + prCabecalho +
                  " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where h.BDNUMDOCINI = '" +
                  std::to_string(prNumero) + "' order by p.BDORDEM, 1");
  }
};

// A supplier's note of one product A1 of 100,00 taxed as the Simples Nacional issuer shows it.
TPaginaNFe PaginaSimples(int prNumero) {
  TNota n = NotaDeCompra(cEmpresa, prNumero);
  n.Produtos = {{"A1", "5102", "1,0000", "100,00", "", "", "", ""}};
  n.Desconto.clear();
  n.Total = "100,00";
  n.Parcelas.clear();
  TPaginaNFe p = Pagina(n);
  Legenda(p, 4, "Tributação do ICMS(1)", "");
  Legenda(p, 4, "Código de Situação da Operação(1)", "101 - Tributada pelo Simples Nacional com permissão de crédito");
  Legenda(p, 4, "Alíquota aplicável de cálculo do crédito(1)", "1,25");
  Legenda(p, 4, "Valor de crédito do ICMS(1)", "12,50");
  return p;
}

TEST_F(ImportacaoNFeWebRegras, TheSimplesCreditOfAnEntryFollowsTheCompanysStateAndRegime) {
  const struct {
    const char* UF;
    int Conf, Enq;
    const char* ICMS;  // base|rate|value of the product line
  } cCasos[] = {{"SP", 0, 3, "100,00|1,25|12,50"},  // a Sao Paulo company of regime 3, even without SPED
                {"SP", 1, 1, "0,00|0,00|0,00"},     // another regime
                {"SC", 1, 3, "0,00|0,00|0,00"},     // another state: not given
                {"PR", 1, 3, "0,00|0,00|0,00"}};
  int wNumero = 800;
  for (const auto& c : cCasos) {
    UF(1, c.UF, c.Conf, c.Enq);
    ImportaPaginas(1, {PaginaSimples(++wNumero)});
    EXPECT_EQ(LinhasDaNota("OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENT", "p.BDBCICMS, p.BDALIQICMS, p.BDVLRICMS", wNumero),
              std::vector<std::string>{c.ICMS})
        << c.UF << " " << c.Conf << " " << c.Enq;
    ConfereLivros();
  }
}

TEST_F(ImportacaoNFeWebRegras, AnExitsRegistryRatesAndTheBaseOfAReducedItem) {
  TNota n = NotaDeCompra(cFornecedor, 810);
  n.Emit = cEmpresa;
  n.Produtos = {{"A1", "5102", "1,0000", "60,00", "", "", "", ""}, {"B2", "5102", "1,0000", "40,00", "", "", "", ""}};
  n.Desconto.clear();
  n.Total = "100,00";
  n.Parcelas.clear();
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TPaginaNFe p = Pagina(n);
    // A1: situation 20 without its base caption, PIS per unit over a percentage; B2: exempt of
    // origin 1, PIS by percentage.
    for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
             {"Tributação do ICMS(1)", "20 - Com redução de base de cálculo"},
             {"Alíquota(1)", "18,00"},
             {"Valor(1)", "10,80"},
             {"CST PIS(1)", "03 - Operação Tributável por quantidade"},
             {"Alíquota PIS(1)", "1,65"},
             {"Alíquota (R$) PIS(1)", "0,1234"},
             {"Valor PIS(1)", "0,12"},
             {"Tributação do ICMS(2)", "40 - Isenta"},
             {"Origem da Mercadoria(2)", "1 - Estrangeira"},
             {"CST PIS(2)", "01 - Operação Tributável"},
             {"Base de Cálculo PIS(2)", "40,00"},
             {"Alíquota PIS(2)", "1,65"},
             {"Valor PIS(2)", "0,66"}})
      Legenda(p, 4, c, v);
    ImportaPaginas(1, {p});
    EXPECT_EQ(LinhasDaNota("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAI", "p.BDVLRITEM, p.BDBCICMS, p.BDREDBCICMS, p.BDVLRICMS", 810),
              (std::vector<std::string>{"40,00|0,00|0,00|0,00", "60,00|60,00|0,00|10,80"}))
        << wVez;
    EXPECT_EQ(Linhas("select c.BDDESCPROD, cast(c.BDALIQPIS as varchar(20)) from TCADPRO_VINC c where c.BDCODEMP = 1 order by 1"),
              (std::vector<std::string>{"Produto A1|0.1234", "Produto B2|1.6500"}))
        << wVez;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1);
    ConfereLivros();
  }
}

TEST_F(ImportacaoNFeWebRegras, ExitsOfCFOP5929AndAParticipantsLongName) {
  const struct {
    int Numero;
    const char* Situacao;
    const char* Esperado;
  } cCasos[] = {{820, "Autorizada", "8"}, {821, "Cancelada", "2"}};
  const std::string wNome(120, 'N');
  std::vector<TPaginaNFe> wPaginas;
  for (const auto& c : cCasos) {
    TNota n = NotaDeCompra(cFornecedor, c.Numero);
    n.Emit = cEmpresa;
    n.Situacao = c.Situacao;
    if (n.Situacao == std::string("Cancelada")) n.DataCancelamento = "20/03/2024 09:00:00-03:00";
    for (auto& r : n.Produtos) r.CFOP = "5929";
    TPaginaNFe p = Pagina(n);
    Legenda(p, 3, "Nome / Razão Social", wNome);
    wPaginas.push_back(p);
  }
  ImportaPaginas(1, wPaginas);
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"820|8", "821|2"}));
  const auto t = Linhas("select BDNOMETER, BDAPELIDOTER from TTERCEIRO where BDCGCTER = '12.345.678/0004-38'");
  EXPECT_EQ(t, std::vector<std::string>{std::string(100, 'N') + "|" + std::string(20, 'N')});
  ConfereLivros();
}

TEST_F(ImportacaoNFeWebRegras, ALongDescriptionAndTwoServiceItemsOfAnExit) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1");
  SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
      "Eletrônica')");
  TNota n = NotaDeCompra(cFornecedor, 830);
  n.Emit = cEmpresa;
  n.Parcelas.clear();
  n.Desconto.clear();
  n.Servico = true;
  n.Total = "200,00";
  n.Descricao = std::string(6000, 'D');
  n.Referencias = {Chave(cFornecedor, 931), Chave(cFornecedor, 932), Chave(cFornecedor, 933)};
  TPaginaNFe p = Pagina(n);
  // A second service item after the first.
  for (const char* c : {"Código do Produto", "Descrição", "CFOP", "Unidade Comercial", "Qtd.", "Valor(R$)",
                        "Base de Cálculo ISSQN", "Alíquota ISSQN", "Valor ISSQN", "Município ISSQN", "Serviço ISSQN",
                        "Indicador da exigibilidade do ISS ISSQN", "Indicador de Incentivo Fiscal ISSQN"})
    Legenda(p, 4, std::string(c) + "(4)", p.GetCampo(std::string(c) + "(3)", 4));
  Legenda(p, 4, "Código do Produto(4)", "S2");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ImportaPaginas(1, {p});
    EXPECT_EQ(Linhas("select s.BDCODTIPO, count(*) from OKA_EMP_TMOVSER s where s.BDCODEMP = 1 group by 1"),
              std::vector<std::string>{"135|1"}) << wVez;
    EXPECT_EQ(Linhas("select i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = 1"),
              std::vector<std::string>{"5933000|100,00"}) << wVez;
    EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVSAI_SER where BDCODEMP = 1"), 1) << wVez;
    // The text cut to 5000 characters.
    EXPECT_EQ(Linhas("select char_length(BDDESCCOMPIC) from OKA_EMP_TMOVSAIINFCOM where BDCODEMP = 1"),
              std::vector<std::string>{"5000"}) << wVez;
    // The referenced keys in their order; a second run over the stored exit adds none.
    EXPECT_EQ(Linhas("select c.BDORDEMDOCFREF, c.BDCHAVENFE from OKA_EMP_TMOVSAIDOCFREF c where c.BDCODEMP = 1 order by 1"),
              (std::vector<std::string>{"1|" + TChaveNFE::GetMask(n.Referencias[0]), "2|" + TChaveNFE::GetMask(n.Referencias[1]),
                                        "3|" + TChaveNFE::GetMask(n.Referencias[2])}))
        << wVez;
    ConfereLivros();
  }
}

TEST_F(ImportacaoNFeWebRegras, DiscountAndInsuranceSharesOfTheItemLines) {
  const struct {
    bool Saida;
    std::vector<TProdutoPaginaTeste> Produtos;
    const char* Desconto;
    const char* Seguro;
    const char* Total;
    std::vector<std::string> Itens;  // accounting values of the item lines, by nature
    const char* Cabecalho;           // note value|discount of the header
    std::vector<std::string> Seguros = {};  // insurance of the product lines
  } cCasos[] = {
      {false, {{"A1", "5102", "1,0000", "60,00"}, {"B2", "5405", "1,0000", "40,00"}}, "10,00", "", "90,00",
       {"54,00", "36,00"}, "90,00|10,00"},
      {false,
       {{"A1", "5102", "1,0000", "33,33"}, {"B2", "5405", "1,0000", "33,33"}, {"C3", "5101", "1,0000", "33,34"}},
       "10,00", "", "90,00", {"30,00", "30,00", "30,00"}, "90,00|10,00"},
      {true, {{"A1", "5102", "1,0000", "60,00", "4,00"}, {"B2", "5102", "1,0000", "40,00"}}, "10,00", "", "90,00",
       {"96,00"}, "96,00|6,00"},
      {false, {{"A1", "5102", "1,0000", "70,00"}, {"B2", "5405", "1,0000", "30,00"}}, "", "5,00", "105,00",
       {"73,50", "31,50"}, "105,00|0,00", {"3,50", "1,50"}},
      // The shares' rounding cents go to the last product: they add up to the note's insurance.
      {false,
       {{"A1", "5102", "1,0000", "33,33"}, {"B2", "5405", "1,0000", "33,33"}, {"C3", "5101", "1,0000", "33,34"}}, "",
       "1,00", "101,00", {"33,68", "33,66", "33,66"}, "101,00|0,00", {"0,33", "0,33", "0,34"}},
  };
  int wNumero = 840;
  for (const auto& c : cCasos) {
    TNota n = NotaDeCompra(c.Saida ? cFornecedor : cEmpresa, ++wNumero);
    if (c.Saida) n.Emit = cEmpresa;
    n.Produtos = c.Produtos;
    n.Desconto = c.Desconto;
    n.Total = c.Total;
    n.Parcelas.clear();
    TPaginaNFe p = Pagina(n);
    Legenda(p, 5, "Valor Total dos Produtos", "100,00");
    if (*c.Seguro) Legenda(p, 5, "Valor do Seguro", c.Seguro);
    ImportaPaginas(1, {p});
    const char* H = c.Saida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
    std::vector<std::string> wItens;
    for (const auto& l : LinhasDaNota(c.Saida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS", H,
                                      "p.BDCODNAT, p.BDVLRCONTAB", wNumero))
      wItens.push_back(l.substr(l.find('|') + 1));
    std::sort(wItens.begin(), wItens.end(), [](const std::string& a, const std::string& b) {
      return Currency::Parse(a) > Currency::Parse(b) || (Currency::Parse(a) == Currency::Parse(b) && a < b);
    });
    EXPECT_EQ(wItens, c.Itens) << wNumero;
    EXPECT_EQ(Linhas(std::string("select BDVALORNOTA, coalesce(BDDESCONTONOTA, 0) from ") + H +
                     " where BDCODEMP = 1 and BDNUMDOCINI = '" + std::to_string(wNumero) + "'"),
              std::vector<std::string>{c.Cabecalho})
        << wNumero;
    if (*c.Seguro) { EXPECT_EQ(LinhasDaNota("OKA_EMP_TMOVPROENT", H, "p.BDVLRSEGURO", wNumero), c.Seguros) << wNumero; }
    ConfereLivros();
  }
}

TEST_F(ImportacaoNFeWebRegras, AThirdPartysIncomingNoteToTheCompanyIsToldAndNotImported) {
  TNota n = NotaDeCompra(cEmpresa, 870);
  n.Tipo = "0";
  Importa(1, {n});
  ASSERT_FALSE(FInc.Itens().empty());
  const auto& i = FInc.Itens().back();
  EXPECT_EQ(i.FMensagem, "Nota não importada: nota " + Pagina(n).GetCampo("Chave de Acesso", 1) +
                             " diferente do CNPJ da empresa '" + cEmpresa + "'");
  EXPECT_EQ(i.FCategoria, ciNaoMostrar);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT") + Conta("OKA_EMP_TMOVSAI"), 0);
}

TEST_F(ImportacaoNFeWebRegras, InstallmentsOfEachNoteAreNumberedFromOne) {
  TNota a = NotaDeCompra(cEmpresa, 850), b = NotaDeCompra(cEmpresa, 851);
  b.Parcelas = {{"05/04/2024", "45,00"}, {"05/05/2024", "45,00"}};
  Importa(1, {a, b});
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, p.BDPARCELAPAR, p.BDVALORPAR from OKA_EMP_TMOVENTPAR p join OKA_EMP_TMOVENT h "
                   "on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where p.BDCODEMP = 1 order by 1, 2"),
            (std::vector<std::string>{"850|1|30,00", "850|2|30,00", "850|3|30,00", "851|1|45,00", "851|2|45,00"}));
  ConfereLivros();
}

TEST_F(ImportacaoNFeWebRegras, ANoteStoredAndThenCancelledOnThePortal) {
  TNota n = NotaDeCompra(cEmpresa, 860);
  Importa(1, {n});
  ASSERT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCODSITNF = 0"), 1);
  n.Situacao = "Cancelada";
  n.DataCancelamento = "20/03/2024 09:00:00-03:00";
  ImportaPaginas(1, {Pagina(n)});
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 1"),
            std::vector<std::string>{"860|2"});
  ConfereLivros();
}

// ---- product-line values: by key and by file ----------------------------------------------

// A supplier's note of three CST 60 products to the company (an entry): A1 of origin 0 without ST
// withheld earlier, with a medicine batch; B2 of origin 2 (CST 260); C3 of origin 0 with the ST
// withheld earlier. The page shows what the file holds.
TNota NotaST60(const std::string& prDest, int prNumero) {
  TNota n = NotaDeCompra(prDest, prNumero);
  n.Produtos = {{"A1", "5405", "1,0000", "100,00", "", "", "", "", "<ICMS60><orig>0</orig><CST>60</CST></ICMS60>",
                 "<rastro><nLote>L-01</nLote><qLote>10.000</qLote><dFab>2024-01-10</dFab><dVal>2026-01-31</dVal>"
                 "</rastro><med><cProdANVISA>1</cProdANVISA><vPMC>12.50</vPMC></med>"},
                {"B2", "5405", "1,0000", "50,00", "", "", "", "", "<ICMS60><orig>2</orig><CST>60</CST></ICMS60>"},
                {"C3", "5405", "1,0000", "30,00", "", "", "", "",
                 "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>50.00</vBCSTRet><pST>18.00</pST><vICMSSTRet>9.00"
                 "</vICMSSTRet></ICMS60>"}};
  n.Desconto.clear();
  n.Total = "180,00";
  n.Parcelas.clear();
  return n;
}
TPaginaNFe PaginaST60(const TNota& n) {
  TPaginaNFe p = Pagina(n);
  for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
           {"Tributação do ICMS(1)", "60 - Cobrado anteriormente por substituição tributária"},
           {"Número do Lote do produto(1)", "L-01"},
           {"Quantidade de produto no Lote(1)", "10,000"},
           {"Data de fabricação/ Produção(1)", "10/01/2024"},
           {"Data de validade(1)", "31/01/2026"},
           {"Preço máximo consumidor(1)", "12,50"},
           {"Tributação do ICMS(2)", "60 - Cobrado anteriormente por substituição tributária"},
           {"Origem da Mercadoria(2)", "2 - Estrangeira - Adquirida no mercado interno"},
           {"Tributação do ICMS(3)", "60 - Cobrado anteriormente por substituição tributária"},
           {"Valor da BC do ICMS ST retido(3)", "50,00"},
           {"Alíquota suportada pelo Consumidor Final(3)", "18,00"},
           {"Valor do ICMS ST retido(3)", "9,00"}})
    Legenda(p, 4, c, v);
  return p;
}

// The DRCST mark (only the CST 060 line without ST withheld earlier), the batch and, for companies
// of Pernambuco whose EFD configuration exports the incentive registers, the C177 rows: a note read
// by key stores the rows of its file read into another company; a second run adds nothing; once
// the configuration stops exporting them, a new note gets no C177 rows.
TEST_F(ImportacaoNFeWebRegras, TheLinesMarkBatchAndIncentiveRowsByKeyAreThoseOfTheFile) {
  TAmbiente::SetReferenciaAtual(202403);
  SQL("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'PE')");
  for (int e : {1, 2})
    SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXPINCENTFISCAIS) values (" +
        std::to_string(e) + ", " + std::to_string(10 * e) + ", 202301, true)");
  auto Produtos = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, coalesce(p.BDTIPO2134, 0), p.BDVLRICMSSTRET from "
                  "OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE "
                  "where p.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  };
  auto Lotes = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, m.BDNRLOTE, m.BDQTDITEM, m.BDDTFABMED, m.BDDTVALMED, "
                  "m.BDVLRMAXMED from OKA_EMP_TOPMEDENT m join OKA_EMP_TMOVPROENT p on p.BDCODEMP = m.BDCODEMP and "
                  "p.BDCHAVE = m.BDCHAVE and p.BDORDEM = m.BDORDEM and p.BDORDEMPRO = m.BDORDEMPRO join OKA_EMP_TMOVENT h "
                  "on h.BDCODEMP = m.BDCODEMP and h.BDCHAVE = m.BDCHAVE where m.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2");
  };
  auto C177 = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM from OKA_EMP_TMOVPROENTC177 c join OKA_EMP_TMOVPROENT p on "
                  "p.BDCODEMP = c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and p.BDORDEM = c.BDORDEM and p.BDORDEMPRO = "
                  "c.BDORDEMPRO join OKA_EMP_TMOVENT h on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = c.BDCHAVE where "
                  "c.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    ImportaPaginas(1, {PaginaST60(NotaST60(cEmpresa, 600))});
    EXPECT_EQ(Produtos(1), (std::vector<std::string>{"600|30,00|0|9,00", "600|50,00|0|0,00", "600|100,00|1|0,00"}))
        << wRun;
    ConfereLivros();
  }
  ImportaXML(2, {NotaST60(cOutra, 600)});
  ConfereLivros();
  EXPECT_EQ(Produtos(1), Produtos(2));
  const auto wLotes = Lotes(1);
  ASSERT_EQ(wLotes.size(), 1u);
  EXPECT_EQ(wLotes[0].substr(0, 16), "600|100,00|L-01|");
  EXPECT_EQ(wLotes, Lotes(2));
  EXPECT_EQ(C177(1), (std::vector<std::string>{"600|30,00", "600|50,00", "600|100,00"}));
  EXPECT_EQ(C177(1), C177(2));
  // The configuration no longer exports the incentive registers: the next note has none.
  SQL("update OKA_INT_TSPEDICMS set BDEXPINCENTFISCAIS = false where BDCODEMP = 1");
  ImportaPaginas(1, {PaginaST60(NotaST60(cEmpresa, 601))});
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 2);
  EXPECT_EQ(C177(1), (std::vector<std::string>{"600|30,00", "600|50,00", "600|100,00"}));
  ConfereLivros();
}

// An exit's registry rates of PIS and COFINS by the page's situation and rates: a situation of 01
// with a percentage of 0 beside a money rate takes the money rate, as situation 03 does; a
// percentage above 0 is kept. The second run leaves the registry as it is.
TEST_F(ImportacaoNFeWebRegras, AnExitsRegistryTakesTheMoneyRateWhenThePercentageIsZero) {
  const struct {
    const char *Codigo, *CST, *Aliq, *AliqRS, *Esperado;
  } cCasos[] = {{"A1", "01 - Operação Tributável", "0,00", "0,5678", "0.5678"},
                {"B2", "01 - Operação Tributável", "7,60", "0,5678", "7.6000"},
                {"C3", "03 - Operação Tributável por quantidade", "7,60", "0,4321", "0.4321"}};
  TNota n = NotaDeCompra(cFornecedor, 880);
  n.Emit = cEmpresa;
  n.Produtos.clear();
  for (const auto& c : cCasos) n.Produtos.push_back({c.Codigo, "5102", "1,0000", "10,00", "", "", "", ""});
  n.Desconto.clear();
  n.Total = "30,00";
  n.Parcelas.clear();
  TPaginaNFe p = Pagina(n);
  int i = 0;
  std::vector<std::string> wEsperado;
  for (const auto& c : cCasos) {
    const std::string s = "(" + std::to_string(++i) + ")";
    Legenda(p, 4, "CST COFINS" + s, c.CST);
    Legenda(p, 4, "Base de Cálculo COFINS" + s, "10,00");
    Legenda(p, 4, "Alíquota COFINS" + s, c.Aliq);
    Legenda(p, 4, "Alíquota (R$) COFINS" + s, c.AliqRS);
    Legenda(p, 4, "Valor COFINS" + s, "0,57");
    wEsperado.push_back(std::string("Produto ") + c.Codigo + "|" + c.Esperado);
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    ImportaPaginas(1, {p});
    EXPECT_EQ(Linhas("select c.BDDESCPROD, cast(c.BDALIQCOF as varchar(20)) from TCADPRO_VINC c where c.BDCODEMP = 1 "
                     "order by 1"),
              wEsperado)
        << wVez;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1) << wVez;
    ConfereLivros();
  }
}

// A description of 6000 characters read by key: the complementary-information registry keeps its
// first 255 characters (origin 107), as the same note read from its file into another company; a
// second run registers nothing more.
TEST_F(ImportacaoNFeWebRegras, TheRegistryKeepsTheFirst255CharactersOfTheDescriptionByKeyAsByFile) {
  TNota n = NotaDeCompra(cEmpresa, 890);
  n.Parcelas.clear();
  n.Descricao = std::string(6000, 'D');
  auto Registro = [&](int prEmp) {
    return Linhas("select BDCODTIPO, char_length(BDDESCINFCOM) from OKA_BASE_TCADINFCOM where BDCODEMP = " +
                  std::to_string(prEmp));
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {n});
    EXPECT_EQ(Registro(1), std::vector<std::string>{"107|255"}) << wRun;
    ConfereLivros();
  }
  TNota o = n;
  o.Dest = cOutra;
  ImportaXML(2, {o});
  EXPECT_EQ(Registro(2), Registro(1));
  ConfereLivros();
}

// ---- the page reader ----------------------------------------------------------------------

TEST(LeitorPaginaNFe, TheProductsEndAtTheFirstGapAndACashSaleHasNoInstallments) {
  TNota n = NotaDeCompra(cEmpresa, 1);
  n.Parcelas = {{"05/04/2024", "90,00"}};
  TPaginaNFe p = Pagina(n);
  // A third product at position 4: positions 1 and 2 are read.
  p.Campos.push_back({4, "Código do Produto(4)", "D4"});
  p.Campos.push_back({4, "Valor(R$)(4)", "10,00"});
  for (auto& c : p.Campos)
    if (c.Nome == "Forma de Pagamento") c.Valor = "0 - Pagamento à vista";
  std::string x, e;
  ASSERT_TRUE(TLeitorPaginaNFe(p).MontaXML(x, e)) << e;
  auto Conta = [&](const std::string& t) {
    int r = 0;
    for (auto i = x.find(t); i != std::string::npos; i = x.find(t, i + 1)) ++r;
    return r;
  };
  EXPECT_EQ(Conta("<det "), 2);
  EXPECT_EQ(Conta("<dup>"), 0);
  EXPECT_EQ(Conta("<indPag>0</indPag>"), 1);
  // On credit the billing rows are the installments.
  for (auto& c : p.Campos)
    if (c.Nome == "Forma de Pagamento") c.Valor = "";
  ASSERT_TRUE(TLeitorPaginaNFe(p).MontaXML(x, e)) << e;
  EXPECT_EQ(Conta("<dup>"), 1);
  EXPECT_EQ(Conta("<indPag>1</indPag>"), 1);
}

TEST(LeitorPaginaNFe, CaptionsPositionsAndConversions) {
  TPaginaNFe p;
  p.Campos = {{1, "Forma de Pagamento", ""},
              {7, "Número", "12"},
              {4, "Tributação do ICMS(1)", ""},
              {4, "Código de Situação da Operação(1)", "102 - Sem crédito"},
              {4, "Tributação do ICMS(2)", "00 - Tributada"},
              {4, "Origem da Mercadoria(2)", "2 - Estrangeira"},
              {4, "Tributação do ICMS(3)", "40 - Isenta"},
              {4, "Origem da Mercadoria(3)", "1 - Estrangeira"},
              {4, "Valor do Desconto(1)", "1.234,56"},
              {4, "Valor do Desconto(2)", "abc"},
              {4, "Valor do FCP retido por Substituição Tributária(1)", "0,00"},
              {4, "Valor do Fundo de Combate à Pobreza (FCP)(1)", "3,21"}};
  const TLeitorPaginaNFe L(p);
  EXPECT_EQ(L.fGetCondPgto(), 1);
  bool s = false;
  EXPECT_EQ(L.GetSituacaoICMS(1, s), "102");
  EXPECT_TRUE(s);
  EXPECT_EQ(L.GetSituacaoICMS(2, s), "200");
  EXPECT_FALSE(s);
  EXPECT_EQ(L.GetSituacaoICMS(3, s), "140");
  EXPECT_EQ(L.GetValorItem("Valor do Desconto(", 1), Currency::Parse("1234,56"));
  EXPECT_EQ(L.GetValorItem("Valor do Desconto(", 2), Currency());
  EXPECT_EQ(L.GetValorFCP(1), Currency::Parse("3,21"));
  // A caption with a blank before "(" is another caption.
  EXPECT_EQ(L.GetCampo("Valor do Desconto (1)", 4), "");
  TPaginaNFe q;
  q.Campos = {{1, "Forma de Pagamento", "1 - a prazo"}};
  EXPECT_EQ(TLeitorPaginaNFe(q).fGetCondPgto(), 1);
  q.Campos = {{1, "Forma de Pagamento", ""}};
  EXPECT_EQ(TLeitorPaginaNFe(q).fGetCondPgto(), 0);
  // Batch dates: year first, then day first; four digits are no date.
  EXPECT_EQ(TLeitorPaginaNFe::DataLoteXML("2024-03-05"), "2024-03-05");
  EXPECT_EQ(TLeitorPaginaNFe::DataLoteXML("05/03/2024"), "2024-03-05");
  EXPECT_EQ(TLeitorPaginaNFe::DataLoteXML("2024"), "");
  std::string dh, d;
  EXPECT_TRUE(TLeitorPaginaNFe::DataXML("05/03/2024 10:20:30-02:00", dh, d));
  EXPECT_EQ(dh, "2024-03-05T10:20:30-02:00");
  EXPECT_FALSE(TLeitorPaginaNFe::DataXML("32/03/2024", dh, d));
}

}  // namespace ImportacaoNFeWebTest_
