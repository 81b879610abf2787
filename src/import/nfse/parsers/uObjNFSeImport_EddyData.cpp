#include "import/nfse/parsers/uObjNFSeImport_EddyData.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_EddyData_ {

const TXMLX_Node* FilhoED(const TXMLX_Node* prNode, std::string_view prNome) {
  if (!prNode) return nullptr;
  for (const TXMLX_Node* c : prNode->Children())
    if (SameText(c->NomeQualificado(), prNome)) return c;
  return nullptr;
}
std::string AtributoED(const TXMLX_Node* prNode, const char* prNome) {
  const TXMLX_Node* a = prNode ? prNode->AttributeByName(prNome) : nullptr;
  return a ? a->FValue : std::string();
}
int64_t InteiroED(const std::string& t) {
  int64_t v = 0;
  return TryStrToInt64(Trim(t), v) ? v : 0;
}

}  // namespace uObjNFSeImport_EddyData_

using namespace uObjNFSeImport_EddyData_;

TObjNFSeImport_EddyData::TObjNFSeImport_EddyData(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "ReqEnvioLoteRPS";
}

bool TObjNFSeImport_EddyData::fReconheceArquivo(std::string_view t) {
  return (t.find("reqenvioloterps") != std::string_view::npos || t.find("reqenviolote") != std::string_view::npos) &&
         t.find("lote id=\"") != std::string_view::npos && t.find("controle") != std::string_view::npos;
}

bool TObjNFSeImport_EddyData::fValidaArquivo() {
  if (!FListArqs) return true;
  for (const TArquivoNFSe& a : *FListArqs) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(a.FTexto);
    } catch (const std::exception&) {
      continue;
    }
    if (LowerCase(wTexto).find("<reqenviolote>") != std::string::npos) {
      FNodeXML = "ReqEnvioLote";
      break;
    }
  }
  return true;
}

void TObjNFSeImport_EddyData::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                           TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport_EddyData::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                               TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!prNode) return;
  const TXMLX_Node* wLote = SameText(prNode->NomeQualificado(), "ReqEnvioLote") ? prNode : fCataNode(prNode, "ReqEnvioLote");
  if (wLote) {
    for (const TXMLX_Node* l : wLote->GetListNodes("lote", true)) GetInformacoesArquivoXML(l, prNotas, prPessoas);
    return;
  }
  GetInformacoesArquivoXML(prNode, prNotas, prPessoas);
}

void TObjNFSeImport_EddyData::GetInformacoesArquivoXML(const TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas,
                                                       TListaPessoasNFSe& prPessoas) {
  const bool wFormaNota = SameText(prNFSe->NomeQualificado(), "Lote");
  const TXMLX_Node* wCabecalho = nullptr;
  const TXMLX_Node* wNotaLote = nullptr;
  const TXMLX_Node* wNota = nullptr;
  std::string wTagSerie, wTagDeducoes, wTagData;
  if (wFormaNota) {
    wTagSerie = "SerieNF", wTagDeducoes = "Deducoes", wTagData = "DataEmissao";
    wNotaLote = prNFSe;
    wNota = FilhoED(prNFSe, "NFE");
  } else {
    wTagSerie = "SerieRPS", wTagDeducoes = "ValorTotalDeducoes", wTagData = "DataEmissaoRPS";
    wCabecalho = FilhoED(prNFSe, "Cabecalho");
    wNotaLote = FilhoED(prNFSe, "Lote");
    wNota = FilhoED(wNotaLote, "RPS");
  }
  if (!wNota) return;
  auto T = [](const TXMLX_Node* n, const std::string& prNome) { return fStringXML(n, prNome); };
  const Currency wDeducoes = LeValorCampo(wTagDeducoes, T(wFormaNota ? wNota : wCabecalho, wTagDeducoes), cNumero);
  auto PorNome = [this](const std::string& prNome) {
    return FBuscaCNPJCPFPorNome ? TiraTodosSinais(FBuscaCNPJCPFPorNome(prNome)) : std::string();
  };
  std::string wPrestador, wTomador;
  if (wFormaNota) {
    wPrestador = PorNome(T(wNota, "RazaoSocialPrestador"));
    if (wPrestador.empty()) {
      AddMensagemRecusa("ID: " + AtributoED(wNota, "Id") +
                             " ... não foi importada, na importação em lote do layout Eddydata, somente será importado "
                             "notas de serviço prestado");
      return;
    }
    wTomador = T(wNota, "CPFCNPJTomador");
    if (Trim(wTomador).empty() || wTomador == "00000000000" || wTomador == "00000000000000")
      wTomador = PorNome(T(wNota, "RazaoSocialTomador"));
  } else {
    wTomador = T(wNota, "CPFCNPJTomador");
    wPrestador = T(wCabecalho, "CPFCNPJRemetente");
  }
  FNotaAtual = T(wNota, wFormaNota ? "Numero" : "NumeroRPS");
  TTipoNota wTipoNota = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipoNota)) return;
  const bool wEmitida = wTipoNota == tnEmitida;
  const std::string wDocPrestador = TiraTodosSinais(wPrestador), wDocTomador = TiraTodosSinais(wTomador);

  std::string wNumero;
  const std::string a = T(wNota, wFormaNota ? "NumeroNFS" : "NumeroNF"), b = T(wNota, wFormaNota ? "Numero" : "NumeroRPS");
  if (FOpcBuscaNrDoc == 0)
    wNumero = InteiroED(a) >= 1 ? a : b;
  else if (FOpcBuscaNrDoc == 1)
    wNumero = InteiroED(b) >= 1 ? b : a;
  // The RPS batch writes AAAAMMDD, the notes a date year first.
  const std::string wData = LeDataCampo(wTagData, T(wNota, wTagData), fdQualquer);
  // Each service item is a record of the note: the items are read aside and kept once all read,
  // so an item that does not read leaves nothing of the note.
  std::vector<std::pair<std::string, TNF_SERV>> wItens;
  int wIdx = -1;
  for (const TXMLX_Node* wItem : pListaNodes(FilhoED(wNota, "Itens"), "Item")) {
    ++wIdx;
    if (SameText(FFiltroServico, "Emitidos") && !wEmitida) continue;
    if (SameText(FFiltroServico, "Recebidos") && wTipoNota != tnRecebida) continue;
    std::string wChave = AtributoED(wNotaLote, "Id") + "_";
    if (!wFormaNota) wChave += wDocPrestador + "_";
    wChave += wDocTomador + "_" + T(wNota, "NumeroNF") + "_" + std::to_string(wIdx) + "_" + T(wItem, "BaseCalculo");
    TNF_SERV& n = wItens.emplace_back(wChave, TNF_SERV()).second;
    n.wESpecie = "NFS-e";
    n.wDtEmissao = wData;
    n.wSerie = !FSerie.empty() ? FSerie : T(wNota, wTagSerie);
    n.wNrDocInicial = n.wNrDocFinal = wNumero;
    std::string& wContraparte = wEmitida ? n.wIdCliente : n.wFornecedor;
    if (wEmitida) {
      n.wFornecedor = FCNPJEmpresa;
      n.wIdCliente = !FCliente.empty() ? FCliente : wDocTomador;
    } else {
      n.wIdCliente = FCNPJEmpresa;
      n.wFornecedor = !FFornecedor.empty() ? FFornecedor : wDocPrestador;
    }
    if (!wContraparte.empty() && FCliForCadastrado && !FCliForCadastrado(wContraparte)) wContraparte.clear();
    n.wVlrContabil = LeValorCampo("BaseCalculo", T(wItem, "BaseCalculo"), cNumero);
    n.wBaseIRRF = n.wVlrContabil;
    n.wBaseISSQN = LeValorCampo("BaseCalculo", T(wItem, "BaseCalculo"), cNumero);
    n.wAliqISSQN = LeValorCampo("AliquotaIss", T(wItem, "AliquotaIss"), cNumero);
    n.wValorISSQN = LeValorCampo("ValorISS", T(wNota, "ValorISS"), cNumero);
    n.wVlrDeducoes = wDeducoes;
    n.wAliqIRRF = LeValorCampo("AliquotaIR", T(wNota, "AliquotaIR"), cNumero);
    n.wValorIRRF = LeValorCampo("ValorIR", T(wNota, "ValorIR"), cNumero);
    n.wVlrINSS = LeValorCampo("ValorINSS", T(wNota, "ValorINSS"), cNumero);
    n.wVlrPISRet = LeValorCampo("ValorPIS", T(wNota, "ValorPIS"), cNumero);
    n.wVlrCofinsRet = LeValorCampo("ValorCOFINS", T(wNota, "ValorCOFINS"), cNumero);
    n.wVlrCSLLRet = LeValorCampo("ValorCSLL", T(wNota, "ValorCSLL"), cNumero);
    n.wCodAtv = T(wNota, "CodigoAtividade");
    n.wCodServ = T(wItem, "CodServico");
    n.wTipoLancSP = wEmitida ? "E" : "R";
  }
  for (auto& [wChave, n] : wItens) prNotas.Obtem(wChave) = std::move(n);

  const std::string wDocumento = wEmitida ? wDocTomador : wDocPrestador;
  const std::string wCidade = T(wNota, wEmitida ? "CidadeTomador" : "MunicipioPrestacaoDescricao");
  const std::string wNome = T(wNota, wEmitida ? "RazaoSocialTomador" : "RazaoSocialPrestador");
  if (wDocumento.empty() || wCidade.empty() || wNome.empty()) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocumento);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdNOME = wNome;
  p.bdAPELIDO = Copy(wNome, 1, 20);
  p.bdPARTICIPANTE = p.bdCNPJCPF = wDocumento;
  if (p.bdEHCLIENTE) {
    p.bdENDERECO = T(wNota, "LogradouroTomador");
    p.bdBAIRRO = T(wNota, "BairroTomador");
    p.bdNOMCID = T(wNota, "CidadeTomador");
    p.bdCEP = T(wNota, "CEPTomador");
  }
  p.bdTIPOPESSOA = Length(p.bdPARTICIPANTE) == 14 ? 0 : 1;
  p.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_EddyData_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_EddyData>(), true);
}  // namespace uObjNFSeImport_EddyData_

}  // namespace escrita
