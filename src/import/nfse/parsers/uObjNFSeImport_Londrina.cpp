#include "import/nfse/parsers/uObjNFSeImport_Londrina.h"
#include "import/nfse/uMensagensNFSe.h"

#include <filesystem>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Londrina_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroLondrina = cNumeroQualquer;
}  // namespace uObjNFSeImport_Londrina_
using uObjNFSeImport_Londrina_::cNumeroLondrina;

namespace uObjNFSeImport_Londrina_ {

std::string TextoLondrina(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}

int InteiroLondrina(const std::string& prTexto) {
  int v = 0;
  return LeInteiroArquivo(prTexto, v) == lvValido ? v : 0;
}

std::string TextoDaEntradaLondrina(const std::string& prEntrada) {
  std::error_code e;
  if (prEntrada.size() < 4096 && std::filesystem::is_regular_file(prEntrada, e))
    return DecodeText(ReadFileBytes(prEntrada), teAuto);
  return prEntrada;
}

}  // namespace uObjNFSeImport_Londrina_

using namespace uObjNFSeImport_Londrina_;

TObjNFSeImport_Londrina::TObjNFSeImport_Londrina(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "Nfse";
}

bool TObjNFSeImport_Londrina::fReconheceArquivo(std::string_view t) {
  return t.find(cHostNFSeLondrina) != std::string_view::npos;
}

bool TObjNFSeImport_Londrina::fValidaArquivo() {
  if (!TObjNFSeImportXMLX::fValidaArquivo() || !FListArqs) return false;
  for (size_t i = 0; i < FListArqs->size();) {
    const std::string& wEntrada = (*FListArqs)[i].FTexto;
    std::string wTexto;
    try {
      wTexto = TextoDaEntradaLondrina(wEntrada);
    } catch (const std::exception&) {
      ++i;  // left to the reading, which names it
      continue;
    }
    if (!FCNPJEmpresa.empty() && (wTexto.find("PrestadorCnpj>" + FCNPJEmpresa) != std::string::npos ||
                                  wTexto.find("TomadorCpfCnpj>" + FCNPJEmpresa) != std::string::npos)) {
      ++i;
      continue;
    }
    if (FMensagens)
      AddMensagemRecusaArquivo(MsgArquivoNaoPertenceNFSe(FTrazConteudoArquivo ? std::string("(conteúdo)") : wEntrada));
    FListArqs->erase(FListArqs->begin() + static_cast<long>(i));
  }
  return !FListArqs->empty();
}

std::string TObjNFSeImport_Londrina::fSituacaoLondrina(const std::string& s) {
  static const std::pair<const char*, const char*> cCodigos[] = {{"tp", "1"}, {"tt", "2"}, {"tf", "3"}, {"is", "4"},
                                                                 {"nt", "5"}, {"si", "6"}, {"ca", "7"}};
  for (const auto& [c, v] : cCodigos)
    if (s == c) return v;
  return "1";
}

void TObjNFSeImport_Londrina::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                               TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* I = N->GetFirstNodeName("IdentificacaoNfse");
  const TXMLX_Node* D = N->GetFirstNodeName("DadosNfse");
  if (!I || !D) return;
  auto T = [&](const char* prNome) { return TextoLondrina(D, prNome); };
  const bool wEmitida = PrestadorEhEmpresa(T("PrestadorCnpj"));
  std::string wContra = wEmitida ? T("TomadorCpfCnpj") : T("PrestadorCnpj");
  const std::string wOutro = wEmitida ? T("PrestadorCnpj") : T("TomadorCpfCnpj");
  const bool wEstrangeiro = InteiroLondrina(T("TomadorTipo")) == 5;
  FNotaAtual = TextoLondrina(I, "Numero");

  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wTipoObs = "F";
  n.wESpecie = Especie;
  n.wCondicao = FCondPag;
  n.wSitDocumento = "N";
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wChaveNFSe = TextoLondrina(I, "CodigoVerificacao");
  n.wDtEmissao = Copy(SoNumeros(TextoLondrina(I, "DataEmissao")), 1, 8);
  const std::string wSituacao = T("Situacao");
  n.wSitucaoSped = wSituacao == "ca" ? "02" : "00";
  n.wCodCidNota = T("CodigoMunicipio");
  if (FOnTrataCidade) {
    std::string wRetorno;
    n.wUFNota = FOnTrataCidade("", "", n.wCodCidNota, wRetorno);
  }
  n.wCodAtvSer = fTrataCodAtv(T("CodigoTributacaoMunicipio"), tmX_XX, true);
  n.wProduto = FProduto;
  n.wTipoNotaITJ = fTipoNotaLondrina();
  n.wSituacaoISS = fSituacaoLondrina(wSituacao);
  n.wObservacao = T("Discriminacao");
  if (FZerarCanc && n.wSitucaoSped == "02") {
    n.pCancelaNFSe();
  } else {
    n.wAliqISSQN = fValorElementoNFSe(D, "Aliquota", cNumeroLondrina);
    n.wBaseISSQN = fValorElementoNFSe(D, "BaseCalculo", cNumeroLondrina);
    n.wValorISSQN = fValorElementoNFSe(D, "ValorIss", cNumeroLondrina);
    n.wVlrDeducoes = fValorElementoNFSe(D, "ValorDeducoes", cNumeroLondrina);
    n.wValorIRRF = fValorElementoNFSe(D, "ValorIr", cNumeroLondrina);
    n.wVlrPISRet = fValorElementoNFSe(D, "ValorPis", cNumeroLondrina);
    n.wVlrCofinsRet = fValorElementoNFSe(D, "ValorCofins", cNumeroLondrina);
    n.wVlrCSLLRet = fValorElementoNFSe(D, "ValorCsll", cNumeroLondrina);
    n.wVlrINSS = fValorElementoNFSe(D, "ValorInss", cNumeroLondrina);
    const std::string wRetido = UpperCase(Trim(T("IssRetido")));
    if (wRetido == "SIM" || wRetido == "TRUE") n.wVlrISSRet = n.wValorISSQN;
    n.wVlrContabil = fValorElementoNFSe(D, "ValorServicos", cNumeroLondrina);
    // The balance of the base against the accounting value.
    if (n.wBaseISSQN > n.wVlrContabil) n.wBaseISSQN = n.wVlrContabil;
    if (n.wVlrContabil > Currency() && n.wVlrContabil != n.wBaseISSQN) {
      const Currency wDif = n.wVlrContabil - n.wBaseISSQN;
      (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = wDif;
      n.wReducISSQN = wDif * Currency(100) / n.wVlrContabil;
    }
  }

  // The counterpart: a taken note's provider already in the list stays as it is.
  if (!prPessoas.Busca(T("PrestadorCnpj"))) {
    const std::string wChave = wContra.empty() && wEstrangeiro ? T("TomadorRazaoSocial") : wContra;
    TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wChave);
    c.bdPARTICIPANTE = c.bdCNPJCPF = wContra;
    c.bdTIPOPESSOA = Length(wContra) == 14 ? 0 : 1;
    c.bdEHCLIENTE = wEmitida;
    c.bdEHFORNECEDOR = !wEmitida;
    c.bdPAIS = T("CodigoPais");
    std::string wRetorno;
    if (wEmitida) {
      if (wEstrangeiro) {
        c.bdTIPOPESSOA = 2;
        wContra = T("TomadorRazaoSocial");
      }
      c.bdAPELIDO = c.bdNOME = T("TomadorRazaoSocial");
      c.bdENDERECO = T("TomadorEndereco");
      c.bdCEP = T("TomadorCep");
      c.bdBAIRRO = T("TomadorBairro");
      c.bdCODCID = T("TomadorCodigoMunicipio");
      if (c.bdCODCID.empty()) c.bdCODCID = T("CodigoMunicipio");
      c.bdIE = T("TomadorInscricaoEstadual");
      if (c.bdIE.empty()) c.bdIE = "ISENTO";
      c.bdIM = T("TomadorInscricaoMunicipal");
      if (FOnTrataCidade) c.bdUF = FOnTrataCidade("", "", c.bdCODCID, wRetorno);
    } else {
      c.bdAPELIDO = c.bdNOME = T("PrestadorRazaoSocial");
      c.bdENDERECO = T("PrestadorEndereco");
      c.bdCEP = T("PrestadorCep");
      c.bdBAIRRO = T("PrestadorBairro");
      c.bdCODCID = T("PrestadorCodigoMunicipio");
      c.bdIE = T("PrestadorInscricaoEstadual");
      if (c.bdIE.empty()) c.bdIE = "ISENTO";
      c.bdIM = T("PrestadorInscricaoMunicipal");
      if (FOnTrataCidade) c.bdUF = FOnTrataCidade("", "", c.bdCODCID, wRetorno);
      if (c.bdUF.empty()) c.bdUF = T("PrestadorUf");
    }
  }
  if (wEmitida) {
    n.wIdCliente = wContra;
    n.wFornecedor = wOutro;
  } else {
    n.wIdCliente = wOutro;
    n.wFornecedor = wContra;
  }
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

namespace uObjNFSeImport_Londrina_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Londrina>(), true);
}  // namespace uObjNFSeImport_Londrina_

}  // namespace escrita
