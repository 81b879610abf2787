#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_ISSFloripa_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroISSFloripa = cNumeroQualquer;
}  // namespace uObjNFSeImport_ISSFloripa_
using uObjNFSeImport_ISSFloripa_::cNumeroISSFloripa;

namespace uObjNFSeImport_ISSFloripa_ {

constexpr const char* cEstrangeiro = "00000000000000";

// Year, month and day of the first ten characters of a year-first date.
// The file's dates are written year first ("2024-03-05T10:00:00").
constexpr TFormaData cDataFloripa = fdAnoMesDia;

// An item total: "1500" and "1500.5" (a point is the decimal mark); blank in the plain form, or not
// a number, stops the file.
Currency TotalItem(const std::string& prTexto, bool prNamespace) {
  TFormaNumero f = cNumeroISSFloripa;
  f.VazioZero = prNamespace;  // the plain form always writes the item's total
  return LeValorCampo("valorTotal", prTexto, f);
}

// The text of prFilho in the first prGrupo under prNode.
std::string Sob(const TXMLX_Node* prNode, std::string_view prGrupo, std::string_view prFilho) {
  return fStringXML(fCataNode(prNode, prGrupo), prFilho);
}

}  // namespace uObjNFSeImport_ISSFloripa_

using namespace uObjNFSeImport_ISSFloripa_;

TObjNFSeImport_ISSFloripa::TObjNFSeImport_ISSFloripa(TComponent* prOwner) : TObjNFSeImportDocumentos(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "ns2:InfNFPSe";
}

bool TObjNFSeImport_ISSFloripa::fReconheceArquivo(std::string_view t) {
  return (t.find("infnfpse") != std::string_view::npos || t.find("xmlnfpse") != std::string_view::npos) &&
         t.find("statusnfpse") != std::string_view::npos && t.find("idcnae") != std::string_view::npos;
}

void TObjNFSeImport_ISSFloripa::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LeDocumentos(EntradasLeitura(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    TXMLX_Node* R = prDoc.FNode;
    std::vector<TXMLX_Node*> wNotas;
    for (const char* wNome : {"ns2:InfNFPSe", "xmlNfpse"}) {
      if (SameText(R->NomeQualificado(), wNome)) wNotas.push_back(R);
      pListaNodes(R, wNome, wNotas);
      if (!wNotas.empty()) break;
    }
    FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
    for (size_t i = 0; i < wNotas.size(); ++i)
      LeNota(static_cast<int>(i), [&] { pAdicionaNotaXML(wNotas[i], prNotas, prCanceladas, prPessoas); });
  });
}

void TObjNFSeImport_ISSFloripa::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas) {
  TObjNFSeImport::pAdicionaNotaXML(N, prNotas, prCanceladas, prPessoas);
  const bool wNS = SameText(N->NomeQualificado(), "ns2:InfNFPSe");
  // Plain names, and the namespaced ones.
  auto Nome = [&](const char* prPlano, const char* prNS) { return std::string(wNS ? prNS : prPlano); };

  std::string wPrestador, wTomador;
  if (wNS) {
    auto Doc = [](const TXMLX_Node* i) {
      const std::string c = TiraTodosSinais(fStringXML(i, "ns2:CNPJ"));
      return c.empty() ? TiraTodosSinais(fStringXML(i, "ns2:CPF")) : c;
    };
    wPrestador = Doc(fCataNode(fCataNode(N, "ns2:Prestador"), "ns2:IdentificacaoPrestador"));
    wTomador = Doc(fCataNode(fCataNode(N, "ns2:Tomador"), "ns2:CPFCNPJ"));
  } else {
    wTomador = fStringXML(N, "identificacaoTomador");
    wPrestador = fStringXML(N, "cnpjPrestador");
    if (wPrestador.empty()) wPrestador = fStringXML(N, "cpfPrestador");
  }
  FNotaAtual = fStringXML(N, Nome("numeroSerie", "ns2:NumeroSerie"));
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wPapel = wEmitida ? "Tomador" : "Prestador";
  const TXMLX_Node* C = wNS ? fCataNode(N, "ns2:" + wPapel) : nullptr;
  std::string wOutro = TiraTodosSinais(wEmitida ? wTomador : wPrestador);
  // Plain-form fields of the other party: base name + role word.
  auto Campo = [&](const std::string& prBase) { return fStringXML(N, prBase + wPapel); };
  const std::string wPais = wNS ? std::string() : Trim(Campo("pais"));
  const bool wEstrangeiro = wOutro.empty() || wOutro == cEstrangeiro || (!wPais.empty() && wPais != "1058");
  std::string wApelido;
  if (wEstrangeiro) {
    wOutro = cEstrangeiro;
    if (!wNS) wApelido = Trim(Copy(Campo("razaoSocial"), 1, 20));
  }

  std::vector<TXMLX_Node*> wItens;
  if (wNS)
    wItens = pListaNodes(N, "ns2:ItemServico");
  else if (const TXMLX_Node* L = fCataNode(N, "itensServico"))
    wItens = pListaNodes(L, "ItemServico");

  const std::string wStatus = fStringXML(N, Nome("statusNFPSe", "ns2:StatusNFPSe"));
  const bool wCancelada = Trim(wStatus) == "1";
  const std::string wChaveNota =
      wNS ? [&] {
        const TXMLX_Node* a = N->AttributeByName("Id");
        return a ? a->FValue : std::string();
      }()
          : fStringXML(N, "codigoVerificacao") + " - " + FNotaAtual;
  // The note's records (one per activity, its items summed) are read aside and kept once all read:
  // an item that does not read leaves nothing of the note, and a note met again is read afresh.
  TListaNotasNFSe wRegistros;
  const std::string wEmissao = LeDataCampo("dataEmissao", fStringXML(N, Nome("dataEmissao", "ns2:DataEmissao")), cDataFloripa);
  for (TXMLX_Node* I : wItens) {
    // A total that does not read stops the file before its record is made.
    const Currency wTotal = TotalItem(fStringXML(I, Nome("valorTotal", "ns2:ValorTotal")), wNS);
    TNF_SERV& n = wRegistros.Obtem(wChaveNota + " - " + fStringXML(I, Nome("idCNAE", "ns2:IdCNAE")));
    n.wFornecedor = Trim(wPrestador);
    n.wIdCliente = Trim(wTomador);
    // A foreign party is named as its person is keyed.
    if (wEstrangeiro) (wEmitida ? n.wIdCliente : n.wFornecedor) = wNS ? wOutro : wApelido;
    n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
    n.wDtEmissao = wEmissao;
    n.wCFPS = fStringXML(N, Nome("cfps", "ns2:CFPS"));
    n.wCodAtv = fStringXML(I, Nome("idCNAE", "ns2:IdCNAE"));
    n.wSitucaoSped = wStatus;
    n.wCodAtvUnico = Copy(fStringXML(I, Nome("codigoCNAE", "ns2:CodigoAtividade")), 1, 7);
    n.wDescServico = fStringXML(I, Nome("descricaoServico", "ns2:DescricaoServico"));
    n.wCST = fStringXML(I, Nome("cst", "ns2:CST"));
    n.wChaveNFSe = fStringXML(N, Nome("codigoVerificacao", "ns2:CodigoVerificacao"));
    n.wCodCidNota = wNS ? Sob(C, "ns2:Municipio", "ns2:CodigoMunicipio") : Campo("codigoMunicipio");
    // The file writes the rate as a fraction: 0.02 is 2 %.
    n.wAliqISSQN = fAliquotaElementoNFSe(I, Nome("aliquota", "ns2:Aliquota"), cNumeroISSFloripa, faFracao, beNomeCompleto);
    n.wVlrContabil += wTotal;
    if (n.wAliqISSQN.Raw() > 0) {
      n.wBaseISSQN = n.wVlrContabil;
      n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wVlrContabil, n.wAliqISSQN, 2);
    } else {
      n.wBaseISSQN = Currency();
    }
    n.wSitTrib = n.wSitDocumento = wCancelada ? "C" : "E";
    n.wTipoNFGISS = wCancelada ? "2" : "1";
    if (wCancelada) {
      n.wDtAnulacao =
          LeDataOpcionalCampo("dataCancelamento", fStringXML(N, Nome("dataCancelamento", "ns2:DataCancelamento")), cDataFloripa);
      if (FZerarCanc) n.pCancelaNFSe();
    }
  }
  for (int i = 0; i < wRegistros.Count(); ++i) prNotas.Obtem(wRegistros.Chave(i)) = std::move(wRegistros.Item(i));

  // The other party, found or new, filled again.
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wEstrangeiro && !wNS ? wApelido : wOutro);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  if (wNS) {
    const TXMLX_Node* E = fCataNode(C, "ns2:Endereco");
    const TXMLX_Node* K = fCataNode(C, "ns2:Contato");
    p.bdNOME = fStringXML(C, "ns2:RazaoSocial");
    p.bdENDERECO = fStringXML(E, "ns2:Logradouro");
    p.bdBAIRRO = fStringXML(E, "ns2:Bairro");
    p.bdCOMPLEMENTO = fStringXML(E, "ns2:ComplementoEndereco");
    p.bdCODCID = Sob(C, "ns2:Municipio", "ns2:CodigoMunicipio");
    p.bdCEP = Sob(C, "ns2:CodigoPostal", "ns2:CEP");
    p.bdUF = fStringXML(E, "ns2:UF");
    p.bdPAIS = fStringXML(E, "ns2:Pais");
    p.bdEMAIL = fStringXML(K, "ns2:Email");
    p.bdFONE = fStringXML(K, "ns2:Telefone");
  } else {
    p.bdNOME = Campo("razaoSocial");
    p.bdENDERECO = Campo("logradouro");
    p.bdBAIRRO = Campo("bairro");
    p.bdCOMPLEMENTO = Campo("complementoEndereco");
    p.bdCODCID = Campo("codigoMunicipio");
    p.bdCEP = Campo("codigoPostal");
    p.bdUF = Campo("uf");
    p.bdPAIS = Campo("pais");
    p.bdEMAIL = Campo("email");
    p.bdFONE = Campo("telefone");
  }
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdCNPJCPF = wOutro;
  p.bdTIPOPESSOA = wEstrangeiro ? 2 : (Length(wOutro) == 14 ? 0 : 1);
  if (wEstrangeiro) {
    p.bdCODCID = "9999999";
    p.bdUF = "EX";
  }
  p.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_ISSFloripa_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_ISSFloripa>(), true);
}  // namespace uObjNFSeImport_ISSFloripa_

}  // namespace escrita
