#include "import/nfse/parsers/uObjNFSeImport_KeepInformatica.h"

#include <utility>
#include <vector>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_KeepInformatica_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroKeep = cNumeroQualquer;
}  // namespace uObjNFSeImport_KeepInformatica_
using uObjNFSeImport_KeepInformatica_::cNumeroKeep;

namespace uObjNFSeImport_KeepInformatica_ {

std::string TextoKeep(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetNodeValueByName_Str(prNome) : std::string();
}

const TXMLX_Node* FilhoKeep(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetChildByName(prNome) : nullptr;
}

}  // namespace uObjNFSeImport_KeepInformatica_

using namespace uObjNFSeImport_KeepInformatica_;

TObjNFSeImport_KeepInformatica::TObjNFSeImport_KeepInformatica(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "NFSE";
}

bool TObjNFSeImport_KeepInformatica::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"nfseinfo", "notainfo", "codigomunicipioprestacaoservico", "codigomunicipioprestador"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

void TObjNFSeImport_KeepInformatica::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                                  TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport_KeepInformatica::pAdicionaNotaXMLX(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                                       TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!prNode) return;
  for (const TXMLX_Node* I : prNode->GetListNodes("NfseInfo")) {
    const std::string wTomador = TiraTodosSinais(TextoKeep(FilhoKeep(I, "Tomador"), "CpfCnpj"));
    const std::string wPrestador = TiraTodosSinais(TextoKeep(FilhoKeep(I, "Prestador"), "CpfCnpj"));
    const TXMLX_Node* wNota = FilhoKeep(I, "NotaInfo");
    FNotaAtual = TextoKeep(wNota, "Numero");
    TTipoNota wTipo = tnNaoPertence;
    // A note of another company ends the reading of its element.
    if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
    const bool wEmitida = wTipo == tnEmitida;
    const TXMLX_Node* O = FilhoKeep(I, wEmitida ? "Tomador" : "Prestador");
    const std::string wContra = TiraTodosSinais(TextoKeep(O, "CpfCnpj"));
    const TXMLX_Node* V = FilhoKeep(I, "Valores");
    const TXMLX_Node* X = FilhoKeep(V, "OutrosValores");
    const std::string wEmissao = LeDataCampo("Emissao", TextoKeep(wNota, "Emissao"), fdQualquer);
    // One note per service (the layout gives one): each under its own key, kept aside until every
    // service of the note reads whole.
    std::vector<std::pair<std::string, TNF_SERV>> wServicos;
    for (const TXMLX_Node* S : I->GetListNodes("Servicos")) {
      TNF_SERV n;
      n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
      n.wChaveNFSe = TextoKeep(wNota, "Codigo");
      n.wDtEmissao = wEmissao;
      n.wIdCliente = wTomador;
      n.wFornecedor = wPrestador;
      n.wVlrContabil = fValorElementoNFSe(V, "ValorTotal", cNumeroKeep, beFilho);
      n.wVlrISSRet = fValorElementoNFSe(V, "ISS_Retido", cNumeroKeep, beFilho);
      n.wValorISSQN = fValorElementoNFSe(V, "ISS", cNumeroKeep, beFilho);
      if (n.wValorISSQN.IsZero()) n.wValorISSQN = n.wVlrISSRet;
      n.wBaseISSQN = fValorElementoNFSe(V, "BaseCalculo", cNumeroKeep, beFilho);
      n.wAliqISSQN = fValorElementoNFSe(V, "Aliquota", cNumeroKeep, beFilho);
      n.wCodAtvSer = TextoKeep(S, "ItemListaServico");
      n.wDescServico = TextoKeep(S, "Descrição");
      n.wCodCidNota = TextoKeep(S, "CodigoMunicipioPrestacaoServico");
      n.wVlrPISRet = fValorElementoNFSe(X, "ValorPIS", cNumeroKeep, beFilho);
      n.wVlrCofinsRet = fValorElementoNFSe(X, "COFINS", cNumeroKeep, beFilho);
      n.wVlrCSLLRet = fValorElementoNFSe(X, "ValorCSLL", cNumeroKeep, beFilho);
      n.wValorIRRF = fValorElementoNFSe(X, "ValorIR", cNumeroKeep, beFilho);
      n.wVlrINSS = fValorElementoNFSe(X, "ValorINSS", cNumeroKeep, beFilho);
      std::string wChave = FNotaAtual + "-" + wContra + "-" + n.wCodAtvSer;
      wServicos.emplace_back(std::move(wChave), std::move(n));
    }
    for (auto& [wChave, n] : wServicos) prNotas.Obtem(wChave) = std::move(n);
    if (!prPessoas.Busca(wContra)) {
      TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wContra);
      c.bdCNPJCPF = wContra;
      c.bdIM = TextoKeep(O, "InscricaoMunicipal");
      c.bdNOME = c.bdAPELIDO = TextoKeep(O, "Razao");
      c.bdENDERECO = TextoKeep(O, "Endereco") + ", " + TextoKeep(O, "Numero");
      c.bdBAIRRO = TextoKeep(O, "Bairro");
      c.bdCEP = StringReplace(TextoKeep(O, "CEP"), " ", "", {rfReplaceAll});
      c.bdCODCID = TextoKeep(O, wEmitida ? "CodigoMunicipioTomador" : "CodigoMunicipioPrestador");
      c.bdEMAIL = TextoKeep(O, "Email");
      (wEmitida ? c.bdEHCLIENTE : c.bdEHFORNECEDOR) = true;
    }
  }
}

namespace uObjNFSeImport_KeepInformatica_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_KeepInformatica>(), true);
}  // namespace uObjNFSeImport_KeepInformatica_

}  // namespace escrita
