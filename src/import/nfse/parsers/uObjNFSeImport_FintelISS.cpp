#include <algorithm>

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_FintelISS_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroFintel = cNumeroQualquer;
}  // namespace uObjNFSeImport_FintelISS_
using uObjNFSeImport_FintelISS_::cNumeroFintel;

bool TObjNFSeImport_FintelISS::fReconheceArquivo(std::string_view t) {
  auto Tem = [&](const char* p) { return t.find(p) != std::string_view::npos; };
  return (Tem("<tcnfcompnfse") || Tem("<exportacaonfse")) && Tem("<nfse") && (Tem("infnfse") || Tem("<numerodocumento>"));
}

bool TObjNFSeImport_FintelISS::fValidaArquivo() {
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  bool wOK = true;
  for (const std::string& wEntrada : EntradasLista()) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
      wOK = false;
      continue;
    }
    std::string wPrestador;
    for (const char* t : {"DadosPrestador", "PrestadorServico", "Prestador"}) {
      wPrestador = TrechoEntre(wTexto, std::string("<") + t + ">", std::string("</") + t + ">");
      if (!wPrestador.empty()) break;
    }
    const bool wPassa = !wEmpresa.empty() &&
                        (wPrestador.find(wEmpresa) != std::string::npos ||
                         TrechoEntre(wTexto, "<TomadorServico>", "</TomadorServico>").find(wEmpresa) != std::string::npos);
    if (!wPassa) {
      AddArquivoOutraEmpresa(wEntrada);
      wOK = false;
    }
  }
  return wOK;
}

void TObjNFSeImport_FintelISS::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                            TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LeDocumentos(EntradasLista(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    std::vector<TXMLX_Node*> wNotas;
    if (SameText(prDoc.FNode->NomeQualificado(), "NFSE")) wNotas.push_back(prDoc.FNode);
    pListaNodes(prDoc.FNode, "NFSE", wNotas);
    FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
    for (size_t i = 0; i < wNotas.size(); ++i)
      LeNota(static_cast<int>(i), [&] { pAdicionaNota(wNotas[i], prNotas, prPessoas); });
  });
}

void TObjNFSeImport_FintelISS::pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                             TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* I = fCataNode(prNode, "InfNfse");
  const TXMLX_Node* D = fCataNode(I, "InfDeclaracaoPrestacaoServico");
  const TXMLX_Node* P = fCataNode(I, "PrestadorServico");
  if (!P) P = fCataNode(I, "Prestador");
  const TXMLX_Node* T = fCataNode(D, "TomadorServico");
  if (!T) T = fCataNode(D, "Tomador");
  const TXMLX_Node* IT = fCataNode(T, "IdentificacaoTomador");
  const TXMLX_Node* TC = fCataNode(IT, "CpfCnpj");
  const TXMLX_Node* TE = fCataNode(T, "Endereco");
  const TXMLX_Node* VN = fCataNode(I, "ValoresNfse");
  const TXMLX_Node* V = fCataNode(I, "Valores");
  const TXMLX_Node* L = fCataNode(D, "ListaServicos");
  if (!L) L = fCataNode(D, "ListaItensServico");
  if (!I || !D || !P || !T || !IT || !TC || !TE || !VN || !V || !L) return;
  const TXMLX_Node* IP = fCataNode(P, "IdentificacaoPrestador");
  if (!IP) IP = fCataNode(P, "Prestador");
  const TXMLX_Node* K = fCataNode(T, "Contato");
  const TXMLX_Node* wRps = fCataNode(D, "Rps");
  const TXMLX_Node* S = fCataNode(L, "Servico");
  FNotaAtual = fStringXML(I, "Numero");

  // The taker: CNPJ (0), CPF (1) or, known by name only, its first 20 characters (2).
  std::string wTomador = fStringXML(TC, "Cnpj");
  int wTipoTomador = 0;
  if (wTomador.empty()) {
    wTomador = fStringXML(TC, "Cpf");
    wTipoTomador = 1;
  }
  if (wTomador.empty()) {
    wTomador = Copy(fStringXML(T, "RazaoSocial"), 1, 20);
    wTipoTomador = 2;
  }
  const TXMLX_Node* PC = fCataNode(IP, "CpfCnpj");
  std::string wPrestador = fStringXML(PC, "Cnpj");
  if (wPrestador.empty()) wPrestador = fStringXML(PC, "Cpf");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTipoTomador == 2 ? std::string() : wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;

  const std::string wChavePessoa = wEmitida ? wTomador : wPrestador;
  if (!prPessoas.Busca(wChavePessoa)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wChavePessoa);
    const TXMLX_Node* G = wEmitida ? T : P;
    const TXMLX_Node* E = wEmitida ? TE : fCataNode(P, "Endereco");
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
    // The supplier's kind is its own document's.
    p.bdTIPOPESSOA = wEmitida ? wTipoTomador : (Length(SoNumeros(wPrestador)) == 14 ? 0 : 1);
    p.bdIE = "ISENTO";
    p.bdNOME = fStringXML(G, "RazaoSocial");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdENDERECO = fStringXML(E, "Endereco");
    p.bdCOMPLEMENTO = fStringXML(E, "Complemento");
    p.bdBAIRRO = fStringXML(E, "Bairro");
    p.bdCODCID = fStringXML(E, "CodigoMunicipio");
    p.bdUF = fStringXML(E, "Uf");
    p.bdPAIS = fStringXML(E, "CodigoPais");
    p.bdCEP = fStringXML(E, "Cep");
    p.bdCNPJCPF = wEmitida ? wTomador : wPrestador;
    p.bdIM = fStringXML(wEmitida ? IT : IP, "InscricaoMunicipal");
    if (wEmitida) p.bdFONE = fStringXML(K, "Telefone");
  }

  // Keyed by number and provider. A note met again (another file, the same file twice) is read
  // afresh: its items are summed within its own "NFSE" only.
  const std::string wChave = FNotaAtual + "_" + SoNumeros(wPrestador);
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wIdCliente = wTomador;
  n.wCodCidNota = fStringXML(TE, "CodigoMunicipio");
  if (n.wCodCidNota.empty()) n.wCodCidNota = fStringXML(S, "CodigoMunicipio");
  n.wUFNota = fStringXML(TE, "Uf");
  if (FOnBuscaUF) n.wUFNota = FOnBuscaUF(n.wUFNota);
  n.wCondicao = "V";
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wESpecie = "NFS-E";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wDtEmissao = n.wDtExecucaoServ = LeDataCampo("DataEmissao", fStringXML(I, "DataEmissao"), fdAnoMesDia);
  n.wObservacao = fStringXML(I, "OutrasInformacoes");
  n.wVlrPISRet = fValorElementoNFSe(VN, "ValorPis", cNumeroFintel, beNomeCompleto);
  n.wVlrCofinsRet = fValorElementoNFSe(VN, "ValorCofins", cNumeroFintel, beNomeCompleto);
  n.wVlrINSS = fValorElementoNFSe(VN, "ValorInss", cNumeroFintel, beNomeCompleto);
  n.wValorIRRF = fValorElementoNFSe(VN, "ValorIr", cNumeroFintel, beNomeCompleto);
  n.wVlrCSLLRet = fValorElementoNFSe(VN, "ValorCsll", cNumeroFintel, beNomeCompleto);
  n.wValorISSQN = fValorElementoNFSe(VN, "ValorIss", cNumeroFintel, beNomeCompleto);
  n.wSerie = FSerie;
  n.wFornecedor = wPrestador;
  n.wVlrISSRet = Trim(fStringXML(S, "IssRetido")) == "1" ? n.wValorISSQN : Currency();
  n.wSitucaoSped = !wRps || Trim(fStringXML(wRps, "Status")) == "1" ? "00" : "02";
  n.wChaveNFSe = fStringXML(I, "CodigoVerificacao");
  n.wProduto = FProduto;
  n.wAliqISSQN = fValorElementoNFSe(V, "Aliquota", cNumeroFintel, beNomeCompleto);
  n.wCodAtvSer = fTrataCodAtv(fStringXML(S, "CodigoTributacaoMunicipio"), tmX_XX, true);
  for (TXMLX_Node* wItem : L->Children()) {
    const TXMLX_Node* IV = fCataNode(wItem, "Valores");
    if (!IV) continue;
    n.wVlrContabil += fValorElementoNFSe(IV, "ValorServicos", cNumeroFintel, beNomeCompleto);
    n.wVlrDeducoes += fValorElementoNFSe(IV, "ValorDeducoes", cNumeroFintel, beNomeCompleto);
    n.wBaseISSQN += fValorElementoNFSe(IV, "BaseCalculo", cNumeroFintel, beNomeCompleto);
  }
  prNotas.Obtem(wChave) = std::move(n);
}

namespace uObjNFSeImport_FintelISS_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_FintelISS>(), true);
}  // namespace uObjNFSeImport_FintelISS_

}  // namespace escrita
