#include "export/iss/uObjExportacaoISS.h"

#include "export/iss/uCamposISS.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kvt/String_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjExportacaoISS_ {

std::string ZerosIss(const std::string& s, size_t n) { return s.size() >= n ? s : std::string(n - s.size(), '0') + s; }
bool PositivoIss(TClientDataSet& d, const char* c) { return d.AsCurrency(c) > Currency(); }
std::string DinheiroIss(TClientDataSet& d, const char* c) { return fFormataFloatStr(d.AsCurrency(c)); }
// A date field as year-month-day (empty when the field is empty).
std::string DataISOIss(TClientDataSet& d, const char* c) {
  const Variant v = d.Value(c);
  return v.IsNull() ? std::string() : FormatDateTime("yyyy-mm-dd", v.AsDateTime());
}

}  // namespace uObjExportacaoISS_

using namespace uObjExportacaoISS_;

// ---- DIR

std::string TExportacaoDIR::NamespaceDIR() {
  const char* w = std::getenv("ESCRITA_ISS_DIR_NAMESPACE");
  return w && *w ? std::string(w) : std::string("http://www.iss.dir/dir");
}

void TExportacaoDIR::pCarregaEstrutura(TClientDataSet& d) {
  d.ClearFieldDefs();
  struct {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;
  } const cCampos[] = {
      {"bdNUMEROLOTE", ftInteger, 0}, {"bdSERIE", ftString, 5}, {"bdTIPO", ftInteger, 0},
      {"bdDATAEMISSAO", ftString, 19}, {"bdNATUREZAOPERACAO", ftInteger, 0}, {"bdSTATUS", ftInteger, 0},
      {"bdVALORSERVICOS", ftCurrency, 0}, {"bdVALORISS", ftCurrency, 0}, {"bdVALORDEDUCOES", ftCurrency, 0},
      {"bdVALORPIS", ftCurrency, 0}, {"bdVALORCOFINS", ftCurrency, 0}, {"bdVALORINSS", ftCurrency, 0},
      {"bdVALORIR", ftCurrency, 0}, {"bdVALORCSLL", ftCurrency, 0}, {"bdISSRETIDO", ftString, 5},
      {"bdOUTRASRETENCOES", ftCurrency, 0}, {"bdBASECALCULO", ftCurrency, 0}, {"bdALIQUOTA", ftCurrency, 0},
      {"bdVALORLIQUIDONFSE", ftCurrency, 0}, {"bdVALORISSRETIDO", ftCurrency, 0},
      {"bdDESCONTOCONDICIONADO", ftCurrency, 0}, {"bdDESCONTOINCONDICIONADO", ftCurrency, 0},
      {"bdVALORPRODUTOS", ftCurrency, 0}, {"bdITEMLISTASERVICO", ftString, 20}, {"bdDESCRICAOSERVICO", ftString, 255},
      {"bdCODIGOMUNICIPIO", ftInteger, 0}, {"bdCODIGOPAIS", ftInteger, 0}, {"bdCNPJCPFPRESTADOR", ftString, 18},
      {"bdRAZAOSOCIAL", ftString, 115}, {"bdENDERECO", ftString, 125}, {"bdNUMERO", ftString, 10},
      {"bdCOMPLEMENTO", ftString, 60}, {"bdBAIRRO", ftString, 60}, {"bdUF", ftString, 2}, {"bdCEP", ftString, 8},
      {"bdCODIGOMUNICIPIOSERVICO", ftInteger, 0}, {"bdCODIGOPAISSERVICO", ftInteger, 0},
      {"bdTELEFONE", ftString, 11}, {"bdEMAIL", ftString, 80}, {"bdCOMPETENCIA", ftString, 7}};
  for (const auto& c : cCampos) d.AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  d.ClearIndexDefs();
}

std::string TExportacaoDIR::fRetornaNomeArquivo() {
  return FormatDateTime("yyyymmdd", Now()) + CNPJEmpresa() + ZerosIss(IntToStr(NumeroLote), 10) + "dir.xml";
}

void TExportacaoDIR::addInconsistencia(const std::string& prMsg) {
  AddInconsistencia("documento de número \"" + Dados().AsString("bdNUMEROLOTE") + "\". " + prMsg);
}

std::string TExportacaoDIR::ItemListaServico(const std::string& prCodigo) {
  const std::string w = "0000" + iss::Digitos(prCodigo);
  return IntToStr(StrToIntDef(w.substr(w.size() - 4), 0));
}

std::string TExportacaoDIR::ItemListaServico() { return ItemListaServico(Dados().AsString("bdITEMLISTASERVICO")); }

int TExportacaoDIR::Exportar() {
  try {
    TExportacaoISS::Exportar();
    FStatusExportacao = "OK";
    FVersaoDIR = "1.00";
    TClientDataSet& d = Dados();
    if (OnCarregaDados) OnCarregaDados(d);
    // The elements are made in the lot's namespace (declared once on the root).
    TXMLElementoEscrita& wRaiz = FArquivoXML.NovaRaiz("EnviarLoteDirEnvio");
    wRaiz.Namespace("", NamespaceDIR()).Namespace("ds", "http://www.w3.org/2000/09/xmldsig#");
    TXMLElementoEscrita& wLote = wRaiz.Filho("LoteDir").Atributo("versao", FVersaoDIR);
    wLote.Folha("NumeroLote", IntToStr(NumeroLote)).Folha("Cnpj", CNPJEmpresa()).Folha("QuantidadeDir", IntToStr(d.RecordCount()));
    TXMLElementoEscrita& wLista = wLote.Filho("ListaDir");
    for (d.First(); !d.Eof(); d.Next()) {
      TXMLElementoEscrita& wInf = wLista.Filho("Dir").Filho("InfDir");
      wInf.Filho("IdentificacaoDir")
          .Folha("Numero", d.AsString("bdNUMEROLOTE"))
          .Folha("Serie", d.AsString("bdSERIE"))
          .Folha("Tipo", d.AsString("bdTIPO"));
      if (Trim(d.AsString("bdSERIE")).empty()) addInconsistencia("Série \"" + d.AsString("bdSERIE") + "\" inválida!");
      if (Trim(d.AsString("bdNATUREZAOPERACAO")).empty())
        addInconsistencia("Natureza de operação \"" + d.AsString("bdNATUREZAOPERACAO") + "\" inválida!");
      const std::string wComp = d.AsString("bdCOMPETENCIA");
      wInf.Folha("DataEmissao", d.AsString("bdDATAEMISSAO"))
          .Folha("NaturezaOperacao", d.AsString("bdNATUREZAOPERACAO"))
          .Folha("Competencia", wComp.size() >= 6 ? wComp.substr(0, 4) + "-" + wComp.substr(4, 2) : wComp)
          .Folha("Status", d.AsString("bdSTATUS"));
      TXMLElementoEscrita& wServico = wInf.Filho("Servico");
      TXMLElementoEscrita& v = wServico.Filho("Valores");
      auto Opcional = [&](const char* prElemento, const char* prCampo) {
        if (PositivoIss(d, prCampo)) v.Folha(prElemento, DinheiroIss(d, prCampo));
      };
      v.Folha("ValorServicos", DinheiroIss(d, "bdVALORSERVICOS"));
      Opcional("ValorDeducoes", "bdVALORDEDUCOES");
      Opcional("ValorPis", "bdVALORPIS");
      Opcional("ValorCofins", "bdVALORCOFINS");
      Opcional("ValorInss", "bdVALORINSS");
      Opcional("ValorIr", "bdVALORIR");
      Opcional("ValorCsll", "bdVALORCSLL");
      v.Folha("IssRetido", SameText(Trim(d.AsString("bdISSRETIDO")), "True") ? "1" : "2");
      v.Folha("ValorIss", DinheiroIss(d, "bdVALORISS"));
      v.Folha("ValorIssRetido", DinheiroIss(d, "bdVALORISSRETIDO"));
      Opcional("OutrasRetencoes", "bdOUTRASRETENCOES");
      Opcional("BaseCalculo", "bdBASECALCULO");
      v.Folha("Aliquota", DinheiroIss(d, "bdALIQUOTA"));
      Opcional("ValorLiquido", "bdVALORLIQUIDONFSE");
      Opcional("DescontoCondicionado", "bdDESCONTOCONDICIONADO");
      Opcional("DescontoIncondicionado", "bdDESCONTOINCONDICIONADO");
      Opcional("ValorProdutos", "bdVALORPRODUTOS");
      wServico.Folha("ItemListaServico", ItemListaServico())
          .Folha("Discriminacao", d.AsString("bdDESCRICAOSERVICO"))
          .Folha("CodigoMunicipio", d.AsString("bdCODIGOMUNICIPIOSERVICO"));
      if (Trim(d.AsString("bdITEMLISTASERVICO")).empty())
        addInconsistencia("Atividade municipal \"" + ItemListaServico() + "\" inválida!");
      if (d.AsInteger("bdCODIGOPAISSERVICO") > 0) wServico.Folha("CodigoPais", d.AsString("bdCODIGOPAISSERVICO"));
      wInf.Filho("Tomador").Filho("IdentificacaoTomador").Folha("Cnpj", CNPJEmpresa());
      TXMLElementoEscrita& wPrest = wInf.Filho("Prestador");
      const std::string wDoc = TString_KVT::GetTiraTodosSinais(d.AsString("bdCNPJCPFPRESTADOR"));
      wPrest.Filho("IdentificacaoPrestador").Filho("CpfCnpj").Folha(wDoc.size() == 14 ? "Cnpj" : "Cpf", wDoc);
      wPrest.Folha("RazaoSocial", d.AsString("bdRAZAOSOCIAL"));
      TXMLElementoEscrita& wEnd = wPrest.Filho("Endereco");
      auto Texto = [&](TXMLElementoEscrita& e, const char* prElemento, const char* prCampo) {
        const std::string t = d.AsString(prCampo);
        if (!t.empty()) e.Folha(prElemento, t);
      };
      Texto(wEnd, "Endereco", "bdENDERECO");
      Texto(wEnd, "Numero", "bdNUMERO");
      Texto(wEnd, "Complemento", "bdCOMPLEMENTO");
      Texto(wEnd, "Bairro", "bdBAIRRO");
      Texto(wEnd, "CodigoMunicipio", "bdCODIGOMUNICIPIO");
      Texto(wEnd, "Uf", "bdUF");
      if (!d.AsString("bdCEP").empty()) wEnd.Folha("Cep", iss::Digitos(d.AsString("bdCEP")));
      Texto(wEnd, "CodigoPais", "bdCODIGOPAIS");
      if (!d.AsString("bdTELEFONE").empty() || !d.AsString("bdEMAIL").empty()) {
        TXMLElementoEscrita& wContato = wPrest.Filho("Contato");
        Texto(wContato, "Telefone", "bdTELEFONE");
        Texto(wContato, "Email", "bdEMAIL");
      }
    }
    int wErro = 0;
    pProcessoSalvarArquivo(wErro);
    if (wErro) FStatusExportacao = "ERRO";
    return wErro;
  } catch (...) {
    FStatusExportacao = "ERRO";
    throw;
  }
}

// ---- DMS-Te

void TExportacaoDMSTe::pCarregaEstrutura(TClientDataSet& d) {
  d.ClearFieldDefs();
  struct {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;
  } const cCampos[] = {
      {"BDNOMETER", ftString, 100}, {"BDCGCTER", ftString, 18}, {"BDCODIBGE_TER", ftInteger, 0},
      {"BDNOMCID", ftString, 40}, {"BDSIGLAUF", ftString, 2}, {"BDDESCPAIS", ftString, 60}, {"BDIETER", ftString, 20},
      {"BDIMTER", ftString, 20}, {"BDLOGRTER", ftString, 15}, {"BDNUMTER", ftString, 10}, {"BDCOMPTER", ftString, 60},
      {"BDBAITER", ftString, 60}, {"BDCEPTER", ftString, 9}, {"BDDDDTER", ftString, 3}, {"BDFONETER", ftString, 15},
      {"BDESPECIE", ftString, 5}, {"BDSERIE", ftString, 6}, {"BDNUMDOCINI", ftString, 15}, {"BDDATAEMISSAO", ftDate, 0},
      {"BDSTATUS", ftString, 1}, {"BDDATACANC", ftDate, 0}, {"BDCODIBGE_MOV", ftInteger, 0},
      {"BDCODTPNFEXP", ftString, 1}, {"BDVLRCONTAB", ftCurrency, 0}, {"BDVLRMATERIAIS", ftCurrency, 0},
      {"BDBCISSSER", ftCurrency, 0}, {"BDALIQREDISSSER_MIN", ftCurrency, 0}, {"BDALIQREDISSSER_MAX", ftCurrency, 0},
      {"BDVLRISSSER", ftCurrency, 0}};
  for (const auto& c : cCampos) d.AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  d.ClearIndexDefs();
}

std::string TExportacaoDMSTe::NomeParaArquivo(const std::string& prNome) {
  std::string w;
  for (unsigned char c : prNome) {
    if (c < 0x20 || c == 0x7F) continue;
    switch (c) {
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        w += '_';
        break;
      default:
        w += static_cast<char>(c);
    }
  }
  w = Trim(w);
  if (w.find_first_not_of('.') == std::string::npos) w = "_";
  return w;
}

std::string TExportacaoDMSTe::fRetornaNomeArquivo() {
  return ZerosIss(IntToStr(CodEmp), 6) + "_" + NomeParaArquivo(NomeEmp) + "_" + Competencia + "_" + IntToStr(NumeroLote) + ".xml";
}

int TExportacaoDMSTe::Exportar() {
  try {
    FVersaoDMSTe = "1.0";
    TExportacaoISS::Exportar();
    FStatusExportacao = "OK";
    TClientDataSet& d = Dados();
    if (OnCarregaDados) OnCarregaDados(d);
    TXMLElementoEscrita& wLote = FArquivoXML.NovaRaiz("declaracoes").Filho("lote").Atributo("versao", FVersaoDMSTe);
    wLote.Folha("numeroLote", IntToStr(NumeroLote))
        .Folha("dhTrans", FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()))
        .Folha("imRemetente", InscMunicipal)
        .Folha("imTomador", InscMunicipal)
        .Folha("competencia", Competencia);
    TXMLElementoEscrita& wServicos = wLote.Filho("servicosTomados");
    if (d.IsEmpty()) wServicos.Filho("servicoTomado").Filho("dmsSemMovimento");
    for (d.First(); !d.Eof(); d.Next()) {
      TXMLElementoEscrita& wServico = wServicos.Filho("servicoTomado");
      auto Texto = [&](TXMLElementoEscrita& e, const char* prElemento, const std::string& t) {
        if (!t.empty()) e.Folha(prElemento, t);
      };
      TXMLElementoEscrita& p = wServico.Filho("prestador");
      Texto(p, "nome", d.AsString("BDNOMETER"));
      Texto(p, "cpfCnpj", iss::Digitos(d.AsString("BDCGCTER")));
      Texto(p, "codigoMunicipio", d.AsString("BDCODIBGE_TER"));
      Texto(p, "nomeMunicipio", d.AsString("BDNOMCID"));
      Texto(p, "uf", d.AsString("BDSIGLAUF"));
      Texto(p, "pais", d.AsString("BDDESCPAIS"));
      Texto(p, "inscricaoEstadual", d.AsString("BDIETER"));
      Texto(p, "inscricaoMunicipal", d.AsString("BDIMTER"));
      Texto(p, "logradouro", d.AsString("BDLOGRTER"));
      Texto(p, "numeroLogradouro", d.AsString("BDNUMTER"));
      Texto(p, "complementoLogradouro", d.AsString("BDCOMPTER"));
      Texto(p, "bairro", d.AsString("BDBAITER"));
      Texto(p, "cep", iss::Digitos(d.AsString("BDCEPTER")));
      Texto(p, "ddd", d.AsString("BDDDDTER"));
      Texto(p, "fone", iss::Digitos(d.AsString("BDFONETER")));
      TXMLElementoEscrita& doc = wServico.Filho("documento");
      Texto(doc, "especie", d.AsString("BDESPECIE"));
      Texto(doc, "serie", d.AsString("BDSERIE"));
      doc.Folha("numero", d.AsString("BDNUMDOCINI")).Folha("dataEmissao", DataISOIss(d, "BDDATAEMISSAO"));
      const std::string wStatus = d.AsString("BDSTATUS");
      Texto(doc, "status", wStatus);
      if (wStatus == "C") Texto(doc, "dataCancelamento", DataISOIss(d, "BDDATACANC"));
      Texto(doc, "codigoMunicipioTributacao", d.AsString("BDCODIBGE_MOV"));
      Texto(doc, "tipoISS", d.AsString("BDCODTPNFEXP"));
      const bool wUmaAliquota = d.AsCurrency("BDALIQREDISSSER_MAX") == d.AsCurrency("BDALIQREDISSSER_MIN");
      wServico.Filho("totais")
          .Folha("valorTotal", DinheiroIss(d, "BDVLRCONTAB"))
          .Folha("valorDeducao", DinheiroIss(d, "BDVLRMATERIAIS"))
          .Folha("baseCalculo", DinheiroIss(d, "BDBCISSSER"))
          .Folha("aliquota", wUmaAliquota ? DinheiroIss(d, "BDALIQREDISSSER_MAX") : fFormataFloatStr(Currency()))
          .Folha("valorISS", DinheiroIss(d, "BDVLRISSSER"));
    }
    int wErro = 0;
    pProcessoSalvarArquivo(wErro);
    if (wErro) FStatusExportacao = "ERRO";
    return wErro;
  } catch (...) {
    FStatusExportacao = "ERRO";
    throw;
  }
}

// ---- RPS

std::string TExportacaoRPS::NamespaceRPS() {
  const char* w = std::getenv("ESCRITA_ISS_RPS_NAMESPACE");
  return w && *w ? std::string(w) : std::string("http://www.iss.rps/rps");
}

void TExportacaoRPS::pCarregaEstrutura(TClientDataSet& d) {
  d.ClearFieldDefs();
  struct {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;
  } const cCampos[] = {
      {"bdNUMERO_LOTE", ftInteger, 0}, {"bdSERIE", ftString, 5}, {"bdTIPO", ftInteger, 0}, {"bdDATA_EMISSAO", ftString, 19},
      {"bdNATUREZA_OPERACAO", ftString, 10}, {"bdOPTANTE_SIMPLES", ftInteger, 0}, {"bdINCENTIVO_CULTURAL", ftInteger, 0},
      {"bdSTATUS", ftInteger, 0}, {"bdVALOR_SERVICOS", ftCurrency, 0}, {"bdVALOR_DEDUCOES", ftCurrency, 0},
      {"bdVALOR_PIS", ftCurrency, 0}, {"bdVALOR_COFINS", ftCurrency, 0}, {"bdVALOR_INSS", ftCurrency, 0},
      {"bdVALOR_IR", ftCurrency, 0}, {"bdVALOR_CSLL", ftCurrency, 0}, {"bdISS_RETIDO", ftBoolean, 0},
      {"bdVALOR_ISS", ftCurrency, 0}, {"bdVALOR_ISS_RETIDO", ftCurrency, 0}, {"bdOUTRAS_RETENCOES", ftCurrency, 0},
      {"bdBASE_CALCULO", ftCurrency, 0}, {"bdALIQUOTA", ftCurrency, 0}, {"bdVALOR_LIQUIDO_NFSE", ftCurrency, 0},
      {"bdDESCONTO_CONDICIONADO", ftCurrency, 0}, {"bdDESCONTO_INCONDICIONADO", ftCurrency, 0},
      {"bdITEM_LISTA_SERVICO", ftString, 4}, {"bdDISCRIMINACAO", ftString, 255},
      {"bdCODIGO_MUNICIPIO_SERVICO", ftInteger, 0}, {"bdCODIGO_PAIS_SERVICO", ftInteger, 0},
      {"bdINF_COMPLEMENTARES", ftString, 255}, {"bdCNPJ_CPF_PRESTADOR", ftString, 14}, {"bdIM_PRESTADOR", ftString, 20},
      {"bdCNPJ_CPF_TOMADOR", ftString, 14}, {"bdRAZAO_SOCIAL_TOMADOR", ftString, 115}, {"bdENDERECO", ftString, 125},
      {"bdNUMERO", ftInteger, 0}, {"bdCOMPLEMENTO", ftString, 60}, {"bdBAIRRO", ftString, 60},
      {"bdCODIGO_MUNICIPIO", ftInteger, 0}, {"bdUF", ftString, 2}, {"bdCEP", ftString, 8}, {"bdTELEFONE", ftString, 11},
      {"bdEMAIL", ftString, 80}};
  for (const auto& c : cCampos) d.AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  d.ClearIndexDefs();
}

std::string TExportacaoRPS::fRetornaNomeArquivo() {
  return FormatDateTime("yyyymmdd", Now()) + CNPJEmpresa() + ZerosIss(IntToStr(NumeroLote), 10) + "rps.xml";
}

void TExportacaoRPS::addInconsistencia(const std::string& prMsg) {
  AddInconsistencia("documento de número \"" + Dados().AsString("bdNUMERO_LOTE") + "\". " + prMsg);
}

int TExportacaoRPS::Exportar() {
  try {
    TExportacaoISS::Exportar();
    FStatusExportacao = "OK";
    FVersaoRps = "1.00";
    TClientDataSet& d = Dados();
    if (OnCarregaDados) OnCarregaDados(d);
    if (!d.Active() || d.IsEmpty()) {
      AddInconsistencia("Nenhuma nota encontrada para a empresa de CNPJ " + CNPJEmpresa() + "!");
      FStatusExportacao = "ERRO";
      return 0;
    }
    TXMLElementoEscrita& wRaiz = FArquivoXML.NovaRaiz("EnviarLoteRpsEnvio").Namespace("", NamespaceRPS());
    TXMLElementoEscrita& wLote = wRaiz.Filho("LoteRps").Namespace("", "").Atributo("versao", FVersaoRps);
    wLote.Folha("NumeroLote", IntToStr(NumeroLote))
        .Folha("Cnpj", CNPJEmpresa())
        .Folha("InscricaoMunicipal", InscMunicipal)
        .Folha("QuantidadeRps", IntToStr(d.RecordCount()));
    TXMLElementoEscrita& wLista = wLote.Filho("ListaRps");
    for (d.First(); !d.Eof(); d.Next()) {
      TXMLElementoEscrita& wInf = wLista.Filho("Rps").Filho("InfRps");
      wInf.Filho("IdentificacaoRps")
          .Folha("Numero", d.AsString("bdNUMERO_LOTE"))
          .Folha("Serie", d.AsString("bdSERIE"))
          .Folha("Tipo", d.AsString("bdTIPO"));
      if (Trim(d.AsString("bdSERIE")).empty()) addInconsistencia("Série \"" + d.AsString("bdSERIE") + "\" inválida!");
      if (Trim(d.AsString("bdNATUREZA_OPERACAO")).empty())
        addInconsistencia("Natureza de operação \"" + d.AsString("bdNATUREZA_OPERACAO") + "\" inválida!");
      if (Trim(d.AsString("bdDISCRIMINACAO")).empty())
        addInconsistencia("Aviso - Informe adequadamente o código de serviço da nota para o campo \"Discriminação\" ser "
                          "exportado corretamente!");
      wInf.Folha("DataEmissao", d.AsString("bdDATA_EMISSAO"))
          .Folha("NaturezaOperacao", d.AsString("bdNATUREZA_OPERACAO"))
          .Folha("OptanteSimplesNacional", d.AsString("bdOPTANTE_SIMPLES"))
          .Folha("IncentivadorCultural", d.AsString("bdINCENTIVO_CULTURAL"))
          .Folha("Status", d.AsString("bdSTATUS"));
      TXMLElementoEscrita& wServico = wInf.Filho("Servico");
      TXMLElementoEscrita& v = wServico.Filho("Valores");
      auto Opcional = [&](const char* prElemento, const char* prCampo) {
        if (PositivoIss(d, prCampo)) v.Folha(prElemento, DinheiroIss(d, prCampo));
      };
      v.Folha("ValorServicos", DinheiroIss(d, "bdVALOR_SERVICOS"));
      Opcional("ValorDeducoes", "bdVALOR_DEDUCOES");
      Opcional("ValorPis", "bdVALOR_PIS");
      Opcional("ValorCofins", "bdVALOR_COFINS");
      Opcional("ValorInss", "bdVALOR_INSS");
      Opcional("ValorIr", "bdVALOR_IR");
      Opcional("ValorCsll", "bdVALOR_CSLL");
      const Variant wRetido = d.Value("bdISS_RETIDO");
      v.Folha("IssRetido", !wRetido.IsNull() && wRetido.AsBoolean() ? "1" : "2");
      Opcional("ValorIss", "bdVALOR_ISS");
      Opcional("OutrasRetencoes", "bdOUTRAS_RETENCOES");
      Opcional("BaseCalculo", "bdBASE_CALCULO");
      Opcional("Aliquota", "bdALIQUOTA");
      Opcional("ValorLiquidoNfse", "bdVALOR_LIQUIDO_NFSE");
      Opcional("ValorIssRetido", "bdVALOR_ISS_RETIDO");
      Opcional("DescontoCondicionado", "bdDESCONTO_CONDICIONADO");
      Opcional("DescontoIncondicionado", "bdDESCONTO_INCONDICIONADO");
      const std::string wItem = TExportacaoDIR::ItemListaServico(d.AsString("bdITEM_LISTA_SERVICO"));
      wServico.Folha("ItemListaServico", wItem)
          .Folha("Discriminacao", d.AsString("bdDISCRIMINACAO"))
          .Folha("CodigoMunicipio", d.AsString("bdCODIGO_MUNICIPIO_SERVICO"));
      if (d.AsInteger("bdCODIGO_PAIS_SERVICO") > 0) wServico.Folha("CodigoPais", d.AsString("bdCODIGO_PAIS_SERVICO"));
      if (Trim(d.AsString("bdITEM_LISTA_SERVICO")).empty()) addInconsistencia("Atividade municipal \"" + wItem + "\" inválida!");
      wInf.Filho("Prestador")
          .Folha("Cnpj", d.AsString("bdCNPJ_CPF_PRESTADOR"))
          .Folha("InscricaoMunicipal", d.AsString("bdIM_PRESTADOR"));
      TXMLElementoEscrita& wTomador = wInf.Filho("Tomador");
      const std::string wDoc = TString_KVT::GetTiraTodosSinais(d.AsString("bdCNPJ_CPF_TOMADOR"));
      wTomador.Filho("IdentificacaoTomador").Filho("CpfCnpj").Folha(wDoc.size() == 14 ? "Cnpj" : "Cpf", wDoc);
      wTomador.Folha("RazaoSocial", d.AsString("bdRAZAO_SOCIAL_TOMADOR"));
      TXMLElementoEscrita& wEnd = wTomador.Filho("Endereco");
      auto Texto = [&](TXMLElementoEscrita& e, const char* prElemento, const char* prCampo) {
        const std::string t = d.AsString(prCampo);
        if (!t.empty()) e.Folha(prElemento, t);
      };
      Texto(wEnd, "Endereco", "bdENDERECO");
      Texto(wEnd, "Numero", "bdNUMERO");
      Texto(wEnd, "Complemento", "bdCOMPLEMENTO");
      Texto(wEnd, "Bairro", "bdBAIRRO");
      Texto(wEnd, "CodigoMunicipio", "bdCODIGO_MUNICIPIO");
      Texto(wEnd, "Uf", "bdUF");
      if (!d.AsString("bdCEP").empty()) wEnd.Folha("Cep", iss::Digitos(d.AsString("bdCEP")));
      if (!d.AsString("bdTELEFONE").empty() || !d.AsString("bdEMAIL").empty()) {
        TXMLElementoEscrita& wContato = wTomador.Filho("Contato");
        Texto(wContato, "Telefone", "bdTELEFONE");
        Texto(wContato, "Email", "bdEMAIL");
      }
    }
    int wErro = 0;
    pProcessoSalvarArquivo(wErro);
    if (wErro) FStatusExportacao = "ERRO";
    return wErro;
  } catch (...) {
    FStatusExportacao = "ERRO";
    throw;
  }
}

// ---- SpeedGov

void TExportacaoSpeedGov::pCarregaEstrutura(TClientDataSet& d) {
  d.ClearFieldDefs();
  struct {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;
  } const cCampos[] = {
      {"bddataemissao", ftDate, 0}, {"bdcgcter", ftString, 18}, {"bdnometer", ftString, 100}, {"BDDESCPAIS", ftString, 60},
      {"BDNUMDOCINI", ftString, 15}, {"BDSERIE", ftString, 6}, {"bdieter", ftString, 20}, {"bdimter", ftString, 20},
      {"bdemailter", ftString, 200}, {"bdfoneter", ftString, 15}, {"bddddter", ftString, 3}, {"bdcepter", ftString, 9},
      {"bdcodmunatvm", ftString, 20}, {"bdlogrter", ftString, 15}, {"bdendter", ftString, 60}, {"bdbaiter", ftString, 60},
      {"bdcompter", ftString, 60}, {"bdnumter", ftString, 11}, {"BDCODIGOPOSTAL", ftString, 12},
      {"bdvlrcontab", ftCurrency, 0}, {"bdbcissser", ftCurrency, 0}, {"bddesconto", ftCurrency, 0},
      {"bdcodibgeTer", ftInteger, 0}, {"bdcodibgeSer", ftInteger, 0}, {"bdenqsimplesfedter", ftInteger, 0}};
  for (const auto& c : cCampos) d.AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  d.ClearIndexDefs();
}

std::string TExportacaoSpeedGov::fRetornaNomeArquivo() { return "SpeedGov_" + IntToStr(CodEmp) + "_" + Competencia + ".xml"; }

std::string TExportacaoSpeedGov::TipoPrestador(const std::string& prPais, const std::string& prDocumento,
                                               const std::string& prRegime) {
  if (AnsiUpperCase(Trim(prPais)) != "BRASIL") return "4";
  if (iss::Digitos(prDocumento).size() == 11) return "5";
  const std::string r = Trim(prRegime);
  return r == "2" ? "1" : r == "3" ? "3" : "2";
}

int TExportacaoSpeedGov::Exportar() {
  try {
    TExportacaoISS::Exportar();
    FStatusExportacao = "OK";
    TClientDataSet& d = Dados();
    if (OnCarregaDados) OnCarregaDados(d);
    TXMLElementoEscrita& wNotas = FArquivoXML.NovaRaiz("Declaracao").Filho("Notas");
    auto Fim = [](const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; };
    for (d.First(); !d.Eof(); d.Next()) {
      const std::string wPais = d.AsString("BDDESCPAIS");
      const bool wExterior = AnsiUpperCase(Trim(wPais)) != "BRASIL";
      const std::string wTipo = TipoPrestador(wPais, d.AsString("bdcgcter"), d.Value("bdenqsimplesfedter").IsNull()
                                                                              ? std::string()
                                                                              : d.AsString("bdenqsimplesfedter"));
      TXMLElementoEscrita& n = wNotas.Filho("Nota");
      n.Folha("DataEmissao", DataISOIss(d, "bddataemissao"))
          .Folha("NumeroNota", d.AsString("BDNUMDOCINI"))
          .Folha("Serie", Fim(d.AsString("BDSERIE"), 3))
          .Folha("TipoPrestador", wTipo);
      const std::string wNumero = d.AsString("bdnumter");
      n.Filho("Prestador")
          .Folha("Documento", wExterior ? d.AsString("BDCODIGOPOSTAL") : TString_KVT::GetTiraTodosSinais(d.AsString("bdcgcter")))
          .Folha("RazaoSocial", d.AsString("bdnometer"))
          .Folha("Email", d.AsString("bdemailter"))
          .Folha("Telefone", iss::Digitos(d.AsString("bddddter")) + d.AsString("bdfoneter"))
          .Folha("InscricaoMunicipal", Fim(iss::Digitos(d.AsString("bdimter")), 11))
          .Folha("Cep", iss::Digitos(d.AsString("bdcepter")))
          .Folha("TipoLogradouro", d.AsString("bdlogrter").substr(0, std::min<size_t>(3, d.AsString("bdlogrter").size())))
          .Folha("Logradouro", d.AsString("bdendter"))
          .Folha("Numero", Trim(wNumero).empty() ? std::string("SN") : Fim(wNumero, 3))
          .Folha("Complemento", d.AsString("bdcompter"))
          .Folha("Bairro", d.AsString("bdbaiter"))
          .Folha("Cidade", d.AsString("bdcodibgeTer"))
          .Folha("InscricaoEstadual", iss::Digitos(d.AsString("bdieter")))
          .Folha("Pais", wPais);
      n.Folha("LocalPrestacao", d.AsString("bdcodibgeSer"))
          .Folha("Servico", iss::Digitos(d.AsString("bdcodmunatvm")))
          .Folha("Valor", DinheiroIss(d, "bdvlrcontab"))
          .Folha("ValorDeducao", fFormataFloatStr(d.AsCurrency("bdvlrcontab") - d.AsCurrency("bdbcissser")))
          .Folha("ValorDescontoIncondicionado", DinheiroIss(d, "bddesconto"))
          .Folha("CodigoDaObra", "");
    }
    int wErro = 0;
    pProcessoSalvarArquivo(wErro);
    if (wErro) FStatusExportacao = "ERRO";
    return wErro;
  } catch (...) {
    FStatusExportacao = "ERRO";
    throw;
  }
}

}  // namespace escrita
