#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Awatar_ {
// How the layout writes its amounts: digits with two implied decimals ("123456" is 1.234,56).
constexpr TFormaNumero cNumeroAwatar{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};
}  // namespace uObjNFSeImport_Awatar_
using uObjNFSeImport_Awatar_::cNumeroAwatar;

namespace uObjNFSeImport_Awatar_ {

// A document: the element's digits, at most its last 14.
std::string DocAwatar(const TXMLX_Node* prNode, std::string_view prNome) {
  return RightStr(SoNumeros(fStringXML(prNode, prNome)), 14);
}

// An amount written in cents.
Currency Centavos(const TXMLX_Node* prNode, std::string_view prNome) {
  return fValorElementoNFSe(prNode, prNome, cNumeroAwatar, beNomeCompleto);
}

}  // namespace uObjNFSeImport_Awatar_

using namespace uObjNFSeImport_Awatar_;

bool TObjNFSeImport_Awatar::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"cnpjcpfprestador", "nomerazaoprestador", "numeronf", "assinatura", "inscricaomunicipalprestador"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

bool TObjNFSeImport_Awatar::fValidaArquivo() {
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  if (wEmpresa.empty()) return false;
  bool wAlgum = false;
  for (const std::string& wEntrada : EntradasLeitura()) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
      continue;
    }
    bool wOK = (FTipoServico == 0 || FTipoServico == 1) &&
               SoNumeros(TrechoEntre(wTexto, "<CNPJCPFPrestador>", "</CNPJCPFPrestador>")).find(wEmpresa) !=
                   std::string::npos;
    if (!wOK && (FTipoServico == 0 || FTipoServico == 2))
      wOK = SoNumeros(TrechoEntre(wTexto, "<CNPJCPFTomador>", "</CNPJCPFTomador>")).find(wEmpresa) != std::string::npos;
    if (wOK)
      wAlgum = true;
    else
      AddArquivoOutraEmpresa(wEntrada);
  }
  return wAlgum;
}

void TObjNFSeImport_Awatar::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                         TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  // Every file of the list (the path only when the list is empty).
  LeDocumentos(EntradasLeitura(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    TXMLX_Node* R = prDoc.FNode;
    if (!SameText(R->FTagName, "DSExportarNotaFiscal") && !fCataNode(R, "DSExportarNotaFiscal")) return;
    std::vector<TXMLX_Node*> wNotas = pListaNodes(R, "TbNotasFiscais");
    FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
    for (size_t i = 0; i < wNotas.size(); ++i)
      LeNota(static_cast<int>(i), [&] { pAdicionaNotasXML(wNotas[i], prNotas, prPessoas); });
  });
}

void TObjNFSeImport_Awatar::pAdicionaNotasXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const std::string wPrestador = DocAwatar(N, "CNPJCPFPrestador"), wTomador = DocAwatar(N, "CNPJCPFTomador");
  FNotaAtual = Trim(fStringXML(N, "NumeroNF"));
  std::string wDirecao, wOutro;
  if (PrestadorEhEmpresa(wPrestador) && (FTipoServico == 0 || FTipoServico == 1)) {
    wDirecao = "E";
    wOutro = wTomador;
  } else if (TomadorEhEmpresaNFSe(FCNPJEmpresa, wTomador) && (FTipoServico == 0 || FTipoServico == 2)) {
    wDirecao = "R";
    wOutro = wPrestador;
  } else {
    return;
  }
  const bool wEmitida = wDirecao == "E";
  std::string wCidade, wUF, wIE;
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  if (!p && !wOutro.empty() && wOutro.find_first_not_of('0') != std::string::npos && fCNPJ_CPF_Correto(wOutro)) {
    p = &prPessoas.Obtem(wOutro);
    auto C = [&](const char* prTomador, const char* prPrestador) {
      return fStringXML(N, wEmitida ? prTomador : prPrestador);
    };
    p->bdCNPJCPF = wOutro;
    p->bdEHCLIENTE = wEmitida;
    p->bdEHFORNECEDOR = !wEmitida;
    p->bdNOME = C("NomeRazaoTomador", "NomeRazaoPrestador");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdENDERECO = C("EnderecoTomador", "EnderecoPrestador");
    if (!wEmitida) p->bdCOMPLEMENTO = fStringXML(N, "ComplPrestador");
    p->bdCEP = C("CEPTomador", "CEPPrestador");
    p->bdBAIRRO = C("BairroTomador", "BairroPrestador");
    p->bdNOMCID = C("MunicipioTomador", "MunicipioPrestador");
    p->bdUF = C("UFTomador", "UFPrestador");
    p->bdFONE = C("FoneTomador", "FonePrestador");
    p->bdEMAIL = C("EmailTomador", "EmailPrestador");
    p->bdIM = C("InscricaoMunicipalTomador", "InscricaoMunicipalPrestador");
    if (wEmitida) p->bdIE = fStringXML(N, "IERGTomador");
  }
  if (p) {
    wUF = p->bdUF;
    wIE = p->bdIE;
  } else if (wEmitida) {
    // A client without a valid document: the layout's default client.
    wCidade = CodCidCli;
    wUF = UfCli;
    wOutro = CnpjCli;
  }

  // Keyed by number and provider; a note met again is written afresh.
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wDtEmissao = SoNumeros(Trim(fStringXML(N, "DtEmissao")));
  n.wVlrContabil = Centavos(N, "ValorTotal");
  n.wVlrDeducoes = Centavos(N, "ValorDeducao");
  n.wVlrISSRet = Centavos(N, "ImpRetido");
  n.wValorISSQN = Centavos(N, "ImpDevido");
  if (n.wValorISSQN.IsZero()) n.wValorISSQN = n.wVlrISSRet;
  n.wValorIRRF = Centavos(N, "RetencaoIRRF");
  n.wVlrPISRet = Centavos(N, "RetencaoPIS");
  n.wVlrCofinsRet = Centavos(N, "RetencaoCOFINS");
  n.wVlrCSLLRet = Centavos(N, "RetencaoCSLL");
  n.wVlrINSS = Centavos(N, "RetencaoINSS");
  n.wBaseISSQN = Centavos(N, "BaseCalculo");
  n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
  n.wTipoLancSP = wDirecao;
  n.wTipoObs = "F";
  n.wSerie = FSerie;
  n.wESpecie = Especie;
  n.wCondicao = FCondPag;
  if (!FProduto.empty()) n.wProduto = FProduto;
  if (!wCidade.empty()) n.wCodCidNota = wCidade;
  n.wUFNota = wUF;
  n.wIdCliente = wEmitida ? wOutro : FCNPJEmpresa;
  n.wFornecedor = wEmitida ? FCNPJEmpresa : wOutro;
  n.wInscEstadual = wIE;
  n.wCFOP = "5.124-999";
  n.wChaveNFSe = fStringXML(N, "Assinatura");
  n.wSitucaoSped = Trim(fStringXML(N, "Status")) == "1" ? "00" : "02";
  if (n.wSitucaoSped == "02" && FZerarCanc) n.pCancelaNFSe();
  if (ProcessoVerificaMunicipio) ProcessoVerificaMunicipio(n, p);
  prNotas.Obtem(FNotaAtual + "_" + wPrestador) = std::move(n);
}

namespace uObjNFSeImport_Awatar_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Awatar>(), true);
}  // namespace uObjNFSeImport_Awatar_

}  // namespace escrita
