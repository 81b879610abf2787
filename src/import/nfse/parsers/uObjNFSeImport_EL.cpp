#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_EL_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroEL = cNumeroQualquer;
}  // namespace uObjNFSeImport_EL_
using uObjNFSeImport_EL_::cNumeroEL;

// The layout's own blocks: the identification of the note and the kind of the party's document.
bool TObjNFSeImport_EL::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"<identificacaonfse", "<dadosprestador", "indicacaocfpcnpj", "<servicos"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

void TObjNFSeImport_EL::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                     TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDados(prNotas, prPessoas, prCanceladas, FTipoServico);
}

void TObjNFSeImport_EL::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                     TListaNotasNFSe& /*prCanceladas*/, int prTipoServico) {
  LeDocumentos(EntradasLista(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    std::vector<TXMLX_Node*> wNotas;
    if (SameText(prDoc.FNode->NomeQualificado(), "Nfse")) wNotas.push_back(prDoc.FNode);
    pListaNodes(prDoc.FNode, "Nfse", wNotas);
    FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
    for (size_t i = 0; i < wNotas.size(); ++i)
      LeNota(static_cast<int>(i), [&] { pAdicionaNota(wNotas[i], prNotas, prPessoas, prTipoServico); });
  });
}

void TObjNFSeImport_EL::pAdicionaNota(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                      int prTipoServico) {
  const TXMLX_Node* ID = fCataNode(N, "IdentificacaoNFSe");
  const TXMLX_Node* P = fCataNode(N, "DadosPrestador");
  const TXMLX_Node* T = fCataNode(N, "DadosTomador");
  const TXMLX_Node* S = fCataNode(N, "Servicos");
  const TXMLX_Node* V = fCataNode(N, "Valores");
  if (!ID || !P || !S || !V) return;
  FNotaAtual = fStringXML(ID, "Numero");
  const std::string wEmpresa = FCNPJEmpresa;
  const std::string wPrestador = fStringXML_NSFE(fCataNode(P, "IdentificacaoPrestador"), "CpfCnpj");
  const std::string wTomador = fStringXML_NSFE(fCataNode(T, "IdentificacaoTomador"), "CpfCnpj");
  // By the one company check.
  const bool wPrestadora = PrestadorEhEmpresa(wPrestador), wTomadora = T && TomadorEhEmpresaNFSe(wEmpresa, wTomador);
  const bool wAceita = ((prTipoServico == 0 || prTipoServico == 1) && wPrestadora) ||
                       ((prTipoServico == 0 || prTipoServico == 2) && wTomadora);
  if (!wAceita) return;

  TNF_SERV n;
  const TXMLX_Node* O = nullptr;
  if (T && !wTomadora) {
    O = T;
    n.wTipoLancSP = "E";
    n.wIdCliente = wTomador;
    n.wFornecedor = wEmpresa;
  } else if (!wPrestadora) {
    O = P;
    n.wTipoLancSP = "R";
    n.wIdCliente = wEmpresa;
    n.wFornecedor = wPrestador;
  } else {
    n.wIdCliente = FCliDiversosCNPJ;
    n.wUFNota = FCliDiversosUF;
    n.wFornecedor = wEmpresa;
  }
  if (O) {
    TCLIENTES_FORNECEDORES w;
    const bool wCliente = O == T;
    w.bdEHCLIENTE = wCliente;
    w.bdEHFORNECEDOR = !wCliente;
    w.bdCNPJCPF = fStringXML_NSFE(fCataNode(O, wCliente ? "IdentificacaoTomador" : "IdentificacaoPrestador"), "CpfCnpj");
    w.bdNOME = fStringXML_NSFE(O, "RazaoSocial");
    w.bdAPELIDO = Copy(w.bdNOME, 1, 20);
    w.bdIE = "ISENTO";
    switch (fIntegerXML(O, "IndicacaoCfpCnpj")) {
      case 1:
        w.bdTIPOPESSOA = 2;
        break;
      case 2:
        w.bdTIPOPESSOA = 1;
        break;
      case 9:
        w.bdTIPOPESSOA = 3;
        break;
      default:
        w.bdTIPOPESSOA = Length(SoNumeros(w.bdCNPJCPF)) == 14 ? 0 : 1;
    }
    if (const TXMLX_Node* E = fCataNode(O, "Endereco")) {
      w.bdENDERECO = fStringXML_NSFE(E, "LogradouroTipo") + " " + fStringXML_NSFE(E, "Logradouro") + " " +
                     fStringXML_NSFE(E, "LogradouroNumero");
      w.bdCEP = fStringXML_NSFE(E, "Cep");
      w.bdCOMPLEMENTO = fStringXML_NSFE(E, "LogradouroComplemento");
      w.bdBAIRRO = fStringXML_NSFE(E, "Bairro");
      w.bdCODCID = fStringXML_NSFE(E, "CodigoMunicipio");
      w.bdNOMCID = fStringXML_NSFE(E, "Municipio");
      w.bdUF = fStringXML_NSFE(E, "Uf");
      if (FOnBuscaUF) w.bdUF = FOnBuscaUF(w.bdUF);
    }
    if (const TXMLX_Node* K = fCataNode(O, "Contato")) {
      w.bdFONE = fStringXML_NSFE(K, "Telefone");
      w.bdEMAIL = fStringXML_NSFE(K, "Email");
    }
    n.wCodCidNota = w.bdCODCID;
    n.wUFNota = w.bdUF;
    // The first note of a person gives its data.
    if (!prPessoas.Busca(w.bdCNPJCPF)) prPessoas.Obtem(w.bdCNPJCPF) = w;
  }
  if (FOnBuscaUF) n.wUFNota = FOnBuscaUF(n.wUFNota);

  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wProduto = FProduto;
  n.wDtEmissao = n.wDtExecucaoServ = LeDataCampo("DataEmissao", fStringXML_NSFE(N, "DataEmissao"), fdAnoMesDia);
  n.wChaveNFSe = fStringXML(N, "Id");
  std::string wNumero = fStringXML(ID, "Numero");
  if (Length(wNumero) > 9 && !FManterNRDocOriginal) wNumero = Copy(wNumero, 1, 4) + RightStr(wNumero, 5);
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wSerie = fStringXML_NSFE(ID, "Serie");
  n.wVlrContabil = n.wBaseISSQN = fValorElementoNFSe(V, "ValorServicos", cNumeroEL, beNomeCompleto);
  n.wAliqISSQN = fRetornaAliq(fValorElementoNFSe(S, "Aliquota", cNumeroEL, beNomeCompleto));
  n.wValorISSQN = fValorElementoNFSe(V, "ValorIss", cNumeroEL, beNomeCompleto);
  n.wObservacao = Copy(fStringXML_NSFE(N, "Observacao"), 1, 255);
  n.wValorIRRF = fValorElementoNFSe(V, "ValorIr", cNumeroEL, beNomeCompleto);
  n.wVlrINSS = fValorElementoNFSe(V, "ValorInss", cNumeroEL, beNomeCompleto);
  n.wVlrPISRet = fValorElementoNFSe(V, "ValorPis", cNumeroEL, beNomeCompleto);
  n.wVlrCofinsRet = fValorElementoNFSe(V, "ValorCofins", cNumeroEL, beNomeCompleto);
  n.wVlrCSLLRet = fValorElementoNFSe(V, "ValorCsll", cNumeroEL, beNomeCompleto);
  n.wVlrDeducoes = fValorElementoNFSe(V, "ValorDeducoes", cNumeroEL, beNomeCompleto);
  n.wCodAtvSer = fStringXML_NSFE(S, "CodigoServicoMunicipal");
  n.wSitucaoSped = fIntegerXML(N, "Status") == 1 ? "00" : "02";
  n.wVlrISSRet = fIntegerXML(N, "IssRetido") == 2 ? n.wValorISSQN : Currency();
  if (n.wSitucaoSped == "02")
    for (Currency* c : {&n.wVlrContabil, &n.wBaseISSQN, &n.wAliqISSQN, &n.wValorISSQN, &n.wValorIRRF, &n.wVlrINSS,
                        &n.wVlrPISRet, &n.wVlrCofinsRet, &n.wVlrCSLLRet, &n.wVlrDeducoes, &n.wVlrISSRet})
      *c = Currency();
  // The first note of a number and provider stays.
  const std::string wChave = n.wNrDocInicial + "_" + SoNumeros(wPrestador);
  if (!prNotas.Busca(wChave)) prNotas.Obtem(wChave) = std::move(n);
}

namespace uObjNFSeImport_EL_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_EL>(), true);
}  // namespace uObjNFSeImport_EL_

}  // namespace escrita
