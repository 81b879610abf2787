#include <set>

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Bauhaus_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroBauhaus = cNumeroQualquer;
}  // namespace uObjNFSeImport_Bauhaus_
using uObjNFSeImport_Bauhaus_::cNumeroBauhaus;

namespace uObjNFSeImport_Bauhaus_ {

void Situacao(TNF_SERV& n, bool prCancelada, bool prZerar) {
  n.wSitTrib = prCancelada ? "C" : "N";
  n.wSitDocumento = prCancelada ? "02" : "00";
  n.wTipoNFGISS = prCancelada ? "2" : "1";
  n.wSitucaoSped = prCancelada ? "02" : "00";
  if (prCancelada && prZerar)
    for (Currency* c : {&n.wVlrContabil, &n.wVlrOutras, &n.wValorISSQN, &n.wVlrISSRet, &n.wVlrPISRet, &n.wVlrCofinsRet,
                        &n.wVlrCSLLRet, &n.wValorIRRF, &n.wBaseISSQN, &n.wAliqISSQN, &n.wVlrDeducoes, &n.wVlrIsentas,
                        &n.wReducISSQN})
      *c = Currency();
  n.wCodServ = n.wCodAtv;
}

bool Verdadeiro(const std::string& prTexto) {
  const std::string w = UpperCase(Trim(prTexto));
  return w == "TRUE" || w == "1" || w == "S" || w == "SIM";
}

// The notes a confirmed cancellation of the document names ("*" when one names none: every note).
std::set<std::string> NotasCanceladas(const TXMLX_Node* prRaiz) {
  std::set<std::string> w;
  for (TXMLX_Node* c : pListaNodes(prRaiz, "NfseCancelamento")) {
    if (!Verdadeiro(fStringXML(fCataNode(c, "InfConfirmacaoCancelamento"), "Sucesso"))) continue;
    const std::string wNumero = Trim(fStringXML(fCataNode(c, "IdentificacaoNfse"), "Numero"));
    w.insert(wNumero.empty() ? "*" : wNumero);
  }
  return w;
}

}  // namespace uObjNFSeImport_Bauhaus_

using namespace uObjNFSeImport_Bauhaus_;

TObjNFSeImport_Bauhaus::TObjNFSeImport_Bauhaus(TComponent* prOwner) : TObjNFSeImportDocumentos(prOwner) {
  FFormatoImp = tfXML;
}

bool TObjNFSeImport_Bauhaus::fReconheceArquivo(std::string_view t) {
  auto Todos = [&](std::initializer_list<const char*> prTrechos) {
    for (const char* p : prTrechos)
      if (t.find(p) == std::string_view::npos) return false;
    return true;
  };
  return Todos({"tipo_pessoa", "data_emissao", "tipo_nota", "cnae_atividade", "ibge_cidade_prestacao"}) ||
         Todos({"nfsecancelamento", "identificacaoprestador", "inscricaomunicipal", "itemlistaservico", "ibge"});
}

std::string TObjNFSeImport_Bauhaus::getCnaeFormatado(const std::string& prTexto) {
  const std::string d = SoNumeros(prTexto);
  return Copy(d, 1, 2) + "." + Copy(d, 3, 2) + "-" + Copy(d, 5, 1) + "/" + Copy(d, 6, 2);
}

void TObjNFSeImport_Bauhaus::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                          TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LeDocumentos(EntradasLista(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    TXMLX_Node* R = prDoc.FNode;
    std::vector<TXMLX_Node*> wNotas;
    if (SameText(R->NomeQualificado(), "nota")) wNotas.push_back(R);
    pListaNodes(R, "nota", wNotas);
    if (wNotas.empty()) {
      const auto wAbrasf = pListaNodes(R, "InfNfse");
      FQtdNFSeArq = static_cast<int>(wAbrasf.size()) - 1;
      for (size_t i = 0; i < wAbrasf.size(); ++i)
        LeNota(static_cast<int>(i), [&] { LeAbrasf(wAbrasf[i], R, prNotas, prPessoas); });
      return;
    }
    // The provider or the taker may stand once for the whole file.
    TXMLX_Node* wPrestador = fCataNode(R, "prestador");
    TXMLX_Node* wTomador = fCataNode(R, "tomador");
    FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
    for (size_t i = 0; i < wNotas.size(); ++i)
      LeNota(static_cast<int>(i), [&] {
        if (TXMLX_Node* p = fCataNode(wNotas[i], "prestador"))
          LeLote(wNotas[i], p, wTomador, prNotas, prPessoas);
        else
          LeLote(wNotas[i], wPrestador, fCataNode(wNotas[i], "tomador"), prNotas, prPessoas);
      });
  });
}

void TObjNFSeImport_Bauhaus::LeLote(TXMLX_Node* N, TXMLX_Node* prPrestador, TXMLX_Node* prTomador,
                                    TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* wNumero = N->AttributeByName("numero");
  FNotaAtual = wNumero ? wNumero->FValue : std::string();
  const std::string wPrestadorDoc = Trim(TiraTodosSinais(fStringXML(prPrestador, "cpf_cnpj")));
  const std::string wTomadorDoc = Trim(TiraTodosSinais(fStringXML(prTomador, "cpf_cnpj")));
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestadorDoc, wTomadorDoc, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const TXMLX_Node* C = wEmitida ? prTomador : prPrestador;
  const TXMLX_Node* E = fCataNode(wEmitida ? N : prPrestador, "endereco");
  const std::string wOutro = wEmitida ? wTomadorDoc : wPrestadorDoc;
  if (!prPessoas.Busca(wOutro)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wOutro);
    p.bdAPELIDO = fStringXML_NSFE(C, "nome");
    p.bdNOME = p.bdPARTICIPANTE = fStringXML_NSFE(C, "razao_social");
    p.bdCNPJCPF = fStringXML_NSFE(C, "cpf_cnpj");
    p.bdIE = fStringXML_NSFE(C, "inscricao_estadual");
    p.bdEMAIL = fStringXML_NSFE(C, "email");
    p.bdFONE = fStringXML_NSFE(C, "telefone");
    p.bdENDERECO = fStringXML_NSFE(E, "logradouro");
    p.bdCEP = fStringXML_NSFE(E, "cep");
    p.bdBAIRRO = fStringXML_NSFE(E, "bairro");
    p.bdCODCID = fStringXML_NSFE(E, "ibge_cidade");
    p.bdNOMCID = fStringXML_NSFE(E, "cidade");
    p.bdUF = fStringXML_NSFE(E, "uf");
    p.bdTIPOPESSOA = fStringXML_NSFE(C, "tipo_pessoa") == "J" ? 0 : 1;
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  }

  // Keyed by number and provider: two providers' notes of one number are two notes.
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wIdCliente = SoNumeros(wTomadorDoc);
  n.wFornecedor = SoNumeros(wPrestadorDoc);
  n.wUFNota = fStringXML(E, "uf");
  // Day, month and year.
  n.wDtEmissao = LeDataCampo("data_emissao", fStringXML(N, "data_emissao"), fdQualquer);
  n.wVlrContabil = fValorElementoNFSe(N, "valor_nota", cNumeroBauhaus, beNomeCompleto);
  n.wVlrINSS = fValorElementoNFSe(N, "valor_inss", cNumeroBauhaus, beNomeCompleto);
  n.wVlrPISRet = fValorElementoNFSe(N, "valor_pis", cNumeroBauhaus, beNomeCompleto);
  n.wVlrCofinsRet = fValorElementoNFSe(N, "valor_cofins", cNumeroBauhaus, beNomeCompleto);
  n.wVlrCSLLRet = fValorElementoNFSe(N, "valor_csll", cNumeroBauhaus, beNomeCompleto);
  n.wValorISSQN = fValorElementoNFSe(N, "valor_iss", cNumeroBauhaus, beNomeCompleto);
  const std::string wTipoNota = fStringXML(N, "tipo_nota");
  const std::string wTipoMaiusculo = UpperCase(wTipoNota);
  n.wVlrISSRet = wTipoMaiusculo == "RETIDO" || wTipoMaiusculo == "RETIDA" || wTipoMaiusculo == "SUBSTITUTO" ||
                         wTipoMaiusculo == "SUBSTITUTA"
                     ? n.wValorISSQN
                     : Currency();
  n.wValorIRRF = fValorElementoNFSe(N, "valor_ir", cNumeroBauhaus, beNomeCompleto);
  n.wBaseISSQN = fValorElementoNFSe(N, "base_calculo", cNumeroBauhaus, beNomeCompleto);
  n.wAliqISSQN = fValorElementoNFSe(N, "valor_aliquota", cNumeroBauhaus, beNomeCompleto);
  n.wCodAtv = fStringXML(N, "codigo_atividade");
  n.wCodAtvSer = SoNumeros(fStringXML(N, "cnae_atividade"));
  n.wCodCidNota = Trim(fStringXML(N, "ibge_cidade_prestacao"));
  if (n.wCodCidNota.empty()) n.wCodCidNota = fStringXML(N, "ibge_cidade");
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  const TXMLX_Node* wSerie = N->AttributeByName("serie");
  n.wSerie = wSerie ? wSerie->FValue : std::string();
  n.wESpecie = "NFS-e";
  Situacao(n, wTipoNota == "CANCELADA", FZerarCanc);
  prNotas.Obtem(FNotaAtual + "_" + SoNumeros(wPrestadorDoc)) = std::move(n);
}

void TObjNFSeImport_Bauhaus::LeAbrasf(TXMLX_Node* N, TXMLX_Node* prRaiz, TListaNotasNFSe& prNotas,
                                      TListaPessoasNFSe& prPessoas) {
  FNotaAtual = fStringXML(N, "Numero");
  const TXMLX_Node* T = fCataNode(N, "TomadorServico");
  const TXMLX_Node* TC = fCataNode(T, "CpfCnpj");
  std::string wTomadorDoc = fStringXML(TC, "Cpf");
  if (wTomadorDoc.empty()) wTomadorDoc = fStringXML(TC, "Cnpj");
  const TXMLX_Node* P = fCataNode(N, "PrestadorServico");
  const std::string wPrestadorDoc = fStringXML(fCataNode(P, "IdentificacaoPrestador"), "Cnpj");
  const TXMLX_Node* wRps = fCataNode(N, "IdentificacaoRps");
  const TXMLX_Node* S = fCataNode(N, "Servico");
  const TXMLX_Node* V = fCataNode(S, "Valores");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(TiraTodosSinais(wPrestadorDoc), TiraTodosSinais(wTomadorDoc), wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wOutro = SoNumeros(wEmitida ? wTomadorDoc : wPrestadorDoc);
  const TXMLX_Node* C = wEmitida ? T : P;
  if (!prPessoas.Busca(wOutro)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wOutro);
    const TXMLX_Node* E = fCataNode(C, "Endereco");
    const TXMLX_Node* I = fCataNode(C, "IdentificacaoPrestador");
    if (!I) I = fCataNode(C, "IdentificacaoTomador");
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
    p.bdNOME = fStringXML(C, "RazaoSocial");
    const std::string wFantasia = fStringXML(C, "NomeFantasia");
    p.bdPARTICIPANTE = Trim(wFantasia).empty() ? p.bdNOME : wFantasia;
    p.bdAPELIDO = wFantasia.empty() ? p.bdNOME : wFantasia;
    p.bdCNPJCPF = wOutro;
    p.bdENDERECO = fStringXML(E, "Endereco") + ", " + fStringXML(E, "Numero");
    p.bdCOMPLEMENTO = fStringXML(E, "Complemento");
    p.bdBAIRRO = fStringXML(E, "Bairro");
    p.bdCODCID = fStringXML(E, "IBGE");
    if (p.bdCODCID.empty()) p.bdCODCID = fStringXML(E, "CodigoMunicipio");
    p.bdCEP = fStringXML(E, "Cep");
    p.bdIM = fStringXML(I, "InscricaoMunicipal");
  }

  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wIdCliente = SoNumeros(wTomadorDoc);
  n.wFornecedor = SoNumeros(wPrestadorDoc);
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wDtEmissao = LeDataCampo("DataEmissao", fStringXML(N, "DataEmissao"), fdAnoMesDia);
  n.wSerie = fStringXML(wRps, "Serie");
  n.wVlrContabil = fValorElementoNFSe(V, "ValorServicos", cNumeroBauhaus, beNomeCompleto);
  n.wVlrPISRet = fValorElementoNFSe(V, "ValorPis", cNumeroBauhaus, beNomeCompleto);
  n.wVlrCofinsRet = fValorElementoNFSe(V, "ValorCofins", cNumeroBauhaus, beNomeCompleto);
  n.wVlrINSS = fValorElementoNFSe(V, "ValorInss", cNumeroBauhaus, beNomeCompleto);
  n.wValorIRRF = fValorElementoNFSe(V, "ValorIr", cNumeroBauhaus, beNomeCompleto);
  n.wVlrCSLLRet = fValorElementoNFSe(V, "ValorCsll", cNumeroBauhaus, beNomeCompleto);
  n.wValorISSQN = fValorElementoNFSe(V, "ValorIss", cNumeroBauhaus, beNomeCompleto);
  n.wVlrISSRet = fIntegerXML(V, "IssRetido") == 1 ? n.wValorISSQN : Currency();
  n.wVlrOutras = fValorElementoNFSe(V, "OutrasRetencoes", cNumeroBauhaus, beNomeCompleto);
  n.wBaseISSQN = fValorElementoNFSe(V, "BaseCalculo", cNumeroBauhaus, beNomeCompleto);
  n.wAliqISSQN = fAliquotaElementoNFSe(V, "Aliquota", cNumeroBauhaus, faCentesimosFracaoOuPercentual, beNomeCompleto);
  n.wVlrDesconto = fValorElementoNFSe(V, "DescontoIncondicionado", cNumeroBauhaus, beNomeCompleto);
  n.wCodAtv = fStringXML(S, "codigo_atividade");
  n.wCodAtvSer = SoNumeros(fStringXML(N, "cnae_atividade"));
  if (n.wCodAtvSer.empty()) n.wCodAtvSer = SoNumeros(fStringXML(S, "CodigoCnae"));
  if (n.wCodAtvSer.empty()) n.wCodAtvSer = getCnaeFormatado(fStringXML(S, "ItemListaServico"));
  n.wCodCidNota = fStringXML(S, "IBGE");
  if (n.wCodCidNota.empty()) n.wCodCidNota = fStringXML(S, "CodigoMunicipio");
  n.wTipoLancSP = wEmitida ? "E" : "R";
  // A confirmed cancellation cancels the note it names (every note when it names none).
  const std::set<std::string> wCanceladas = NotasCanceladas(prRaiz);
  const bool wCancelada = fStringXML(N, "tipo_nota") == "CANCELADA" || wCanceladas.count("*") ||
                          wCanceladas.count(Trim(FNotaAtual));
  Situacao(n, wCancelada, FZerarCanc);
  prNotas.Obtem(FNotaAtual + "_" + SoNumeros(wPrestadorDoc)) = std::move(n);
}

namespace uObjNFSeImport_Bauhaus_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Bauhaus>(), true);
}  // namespace uObjNFSeImport_Bauhaus_

}  // namespace escrita
