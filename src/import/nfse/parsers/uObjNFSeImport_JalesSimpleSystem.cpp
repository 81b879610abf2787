// Two small XML layouts: Jales ("nota" elements with "prestador" and "tomador" groups and a
// "servicos" list) and Simple System ("NFe" elements with header, issuer, addressee, item and
// totals). Both decide the side of a note by the provider's document and fill the counterpart.

#include "import/nfse/uObjNFSeImport.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TObjNFSeImport_Jales : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Jales, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Jales(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FFormatoImp = tfXML;
    FNodeXML = "NFSe";
  }
  // "nota" elements with their "prestador" and "tomador" groups identified by "cpfcnpj" (the text
  // "nota" alone is in files of many layouts, which the rotation of the identification would then
  // give to this one).
  bool fReconheceArquivo(std::string_view t) override {
    auto Tem = [t](const char* s) { return t.find(s) != std::string_view::npos; };
    return (Tem("<nota>") || Tem("<nota ")) && Tem("<prestador>") && Tem("<tomador>") && Tem("<cpfcnpj>");
  }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  void GetInformacoesArquivoXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                                TListaPessoasNFSe& prPessoas);
};

class TObjNFSeImport_SimpleSystem : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_SimpleSystem, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_SimpleSystem(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "NFe";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view t) override {
    return t.find("nfe") != std::string_view::npos && t.find("infnfe") != std::string_view::npos;
  }

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_JalesSimpleSystem_ {

std::string TxtJales(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
TXMLX_Node* FilhoJales(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }
TXMLX_Node* AbaixoJales(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }

// A code without its point: 3 characters "701" -> "07.01", 4 "1401" -> "14.01", 5 "10501" ->
// "10.501"; any other length, or a code with a point, as read.
std::string CodigoServicoJales(const std::string& c) {
  if (c.find('.') != std::string::npos) return c;
  switch (Length(c)) {
    case 3:
      return "0" + Copy(c, 1, 1) + "." + Copy(c, 2, 2);
    case 4:
      return Copy(c, 1, 2) + "." + Copy(c, 3, 2);
    case 5:
      return Copy(c, 1, 2) + "." + Copy(c, 3, 3);
    default:
      return c;
  }
}

// The side of the note and its counterpart: received when the provider is not the company.
struct TLadoJales {
  bool Emitida;
  std::string Outro;
};
TLadoJales LadoJales(const std::string& prEmpresa, const std::string& prPrestador, const std::string& prTomador) {
  const bool e = !SoNumeros(prEmpresa).empty() && SoNumeros(prPrestador) == SoNumeros(prEmpresa);
  return {e, e ? prTomador : prPrestador};
}

}  // namespace uObjNFSeImport_JalesSimpleSystem_

using namespace uObjNFSeImport_JalesSimpleSystem_;

// ---- Jales

void TObjNFSeImport_Jales::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                        TListaNotasNFSe& prCanceladas) {
  // The notes are the "nota" elements of each file, whatever their case. (The base reading of
  // "NFSe" elements gives this layout nothing, so it is not run: it would only report every file
  // as one without notes.)
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  for (const std::string& wEntrada : EntradasLeitura()) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : wEntrada);
    FNotasNoArquivo = 0;
    try {
      TXMLX_Doc wDoc;
      wDoc.SetIgnoreDecode(GetIgnoreDecode());
      wDoc.LoadFromText(TextoEntrada(wEntrada));
      const auto wNotas = wDoc.GetListNodes("nota", true);
      FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
      for (size_t i = 0; i < wNotas.size(); ++i) {
        FNotaAtual.clear();
        ++FNotasNoArquivo;
        try {
          GetInformacoesArquivoXML(wNotas[i], prNotas, prCanceladas, prPessoas);
        } catch (const ECampoNFSe& e) {
          AddRecusa(e, "nota " + (FNotaAtual.empty() ? std::to_string(i + 1) : FNotaAtual));
        }
      }
      if (FNotasNoArquivo == 0) AddSemNotas(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
}

void TObjNFSeImport_Jales::GetInformacoesArquivoXML(TXMLX_Node* node, TListaNotasNFSe& prNotas,
                                                    TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!node) return;
  auto Num = [](const TXMLX_Node* x, const char* prNome) {
    const std::string w = TxtJales(x, prNome);
    return w.empty() ? Currency() : LeValorCampo(prNome, w, cNumeroQualquer);
  };
  TXMLX_Node* tom = AbaixoJales(node, "tomador");
  TXMLX_Node* prest = AbaixoJales(node, "prestador");
  const std::string wCNPJTomador = TxtJales(tom, "cpfcnpj"), wCNPJPrestador = TxtJales(prest, "cpfcnpj");
  FNotaAtual = TxtJales(node, "numero");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wCNPJPrestador, wCNPJTomador, wTipo)) return;

  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = TxtJales(node, "numero");
  n.wDtEmissao = SoNumeros(TxtJales(node, "data"));
  n.wSerie = TxtJales(node, "serie");
  const TLadoJales l = LadoJales(FCNPJEmpresa, wCNPJPrestador, wCNPJTomador);
  n.wTipoLancSP = l.Emitida ? "E" : "R";
  n.wESpecie = "NFS-e";
  n.wIdCliente = wCNPJTomador;
  n.wFornecedor = wCNPJPrestador;

  const bool wCancelada = UpperCase(TxtJales(node, "situacao")) == "CANCELADA";
  if (wCancelada) {
    n.wSitDocumento = "C";  // number, date, series and person kept; values and rates 0
  } else {
    n.wSitDocumento = "N";
    n.wVlrContabil = Num(node, "valorliquido");
    n.wBaseISSQN = n.wBaseIRRF = n.wBcPis = n.wBcCofins = Num(node, "basecalculo");
    n.wValorISSQN = Num(node, "valoriss");
    n.wVlrPISRet = Num(node, "valorpis");
    n.wVlrCSLLRet = Num(node, "valorcsll");
    n.wVlrCofinsRet = Num(node, "valorcofins");
    n.wVlrINSS = Num(node, "valorinss");
    n.wAliqPis = Num(node, "aliquotapis");
    n.wAliqIRRF = Num(node, "aliquotairrf");
    n.wAliqCofins = Num(node, "aliquotacofins");
    if (TXMLX_Node* s = AbaixoJales(FilhoJales(node, "servicos"), "servico")) {
      n.wVlrDeducoes = Num(s, "deducao");
      n.wAliqISSQN = Num(s, "aliquota");
      n.wCodServ = CodigoServicoJales(TxtJales(s, "codigoservico"));
    }
  }

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(l.Outro);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  auto Pessoa = [&p](const TXMLX_Node* g, const std::string& prDoc, bool prCliente) {
    p.bdCNPJCPF = prDoc;
    p.bdEHCLIENTE = prCliente;
    p.bdEHFORNECEDOR = !prCliente;
    p.bdUF = TxtJales(g, "uf");
    p.bdCEP = TxtJales(g, "cep");
    p.bdNOME = TxtJales(g, "nome");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdBAIRRO = TxtJales(g, "bairro");
    p.bdNOMCID = TxtJales(g, "cidade");
    p.bdENDERECO = TxtJales(g, "endereco");
    p.bdCOMPLEMENTO = TxtJales(g, "complemento");
    p.bdIM = TxtJales(g, "inscricao");
    p.bdEMAIL = TxtJales(g, "email");
    p.bdFONE = TxtJales(g, "fone");
    if (!p.bdENDERECO.empty() && !TxtJales(g, "numero").empty()) p.bdENDERECO += ", " + TxtJales(g, "numero");
  };
  if (l.Emitida && tom)
    Pessoa(tom, wCNPJTomador, true);
  else if (prest)
    Pessoa(prest, wCNPJPrestador, false);
  p.CompletaCom(wAnterior);
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
}

// ---- Simple System

void TObjNFSeImport_SimpleSystem::pAdicionaNotaXML(TXMLX_Node* x, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!x) return;
  if (x->TagNameUpper() != "NFE") x = FilhoJales(x, "infNFe");
  if (!x) return;
  auto Num = [](const TXMLX_Node* g, const char* prNome) {
    const std::string w = TxtJales(g, prNome);
    return w.empty() ? Currency() : LeValorCampo(prNome, w, cNumeroQualquer);
  };
  TXMLX_Node* cab = AbaixoJales(x, "cabecalho");
  TXMLX_Node* emi = AbaixoJales(x, "emitente");
  TXMLX_Node* dest = AbaixoJales(x, "destinatario");
  TXMLX_Node* item = AbaixoJales(AbaixoJales(x, "servico"), "item");
  TXMLX_Node* tot = AbaixoJales(x, "total");
  TXMLX_Node* ret = AbaixoJales(tot, "retencao");
  TXMLX_Node* wEnderecoPrest = AbaixoJales(emi, "endereco");
  TXMLX_Node* wInfAdici = AbaixoJales(x, "informacaoAdicional");
  FNotaAtual = TxtJales(cab, "numero");

  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = TxtJales(cab, "numero");
  n.wDtEmissao = Copy(SoNumeros(TxtJales(cab, "dataEmissao")), 1, 8);
  n.wSerie = TxtJales(cab, "serie");
  n.wNomeCidNota = TxtJales(wEnderecoPrest, "municipio");
  n.wUFNota = TxtJales(wEnderecoPrest, "uf");
  n.wCodAtv = TxtJales(item, "codigo");
  n.wObservacao = Copy(TxtJales(wInfAdici, "observacao"), 1, 255);
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wCodCidNota = "0";
  if (FOnTrataCidade) {
    std::string wRetorno;
    n.wCodCidNota = FOnTrataCidade(n.wNomeCidNota, n.wUFNota, "", wRetorno);
  }
  n.wValidacao = "2";
  n.wSitDocumento = "0";
  n.wSitucaoSped = "00";
  n.wESpecie = "NFS-e";
  n.wVlrPISRet = Num(ret, "valorPIS");
  n.wVlrCofinsRet = Num(ret, "valorCOFINS");
  n.wVlrINSS = Num(ret, "valorINSS");
  n.wValorIRRF = Num(ret, "valorIR");
  n.wVlrCSLLRet = Num(ret, "valorCSLL");
  n.wVlrContabil = Num(tot, "valorTotalNF");
  n.wValorISSQN = Num(tot, "valorISSQN");
  n.wVlrMateriais = Num(item, "valorMaterial");
  n.wAliqISSQN = Num(item, "aliquota");
  n.wBaseISSQN = Num(item, "valorUnitario") - n.wVlrMateriais;
  n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
  // No company check: every note of the file is read.
  const std::string wCNPJTomad = TxtJales(dest, "cnpj_cpf"), wCNPJPrest = TxtJales(emi, "cnpj_cpf");
  const TLadoJales l = LadoJales(FCNPJEmpresa, wCNPJPrest, wCNPJTomad);
  n.wTipoLancSP = l.Emitida ? "E" : "R";
  n.wIdCliente = wCNPJTomad;
  n.wFornecedor = wCNPJPrest;

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(l.Outro);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  auto Pessoa = [&p](const TXMLX_Node* g, const std::string& prDoc, bool prCliente) {
    TXMLX_Node* a = AbaixoJales(g, "endereco");
    p.bdCNPJCPF = prDoc;
    p.bdEHCLIENTE = prCliente;
    p.bdEHFORNECEDOR = !prCliente;
    p.bdUF = TxtJales(a, "uf");
    p.bdCEP = TxtJales(a, "cep");
    p.bdNOME = TxtJales(g, "razao_nome");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdBAIRRO = TxtJales(a, "bairro");
    p.bdNOMCID = TxtJales(a, "municipio");
    p.bdENDERECO = TxtJales(a, "logradouro");
    p.bdCOMPLEMENTO = TxtJales(a, "complemento");
    p.bdIM = TxtJales(g, "InscricaoMunicipal");
    p.bdEMAIL = !TxtJales(a, "email").empty() ? TxtJales(a, "email") : TxtJales(g, "email");
    p.bdFONE = !TxtJales(a, "contato").empty() ? TxtJales(a, "contato") : TxtJales(g, "contato");
    const std::string wNumero = TxtJales(a, prCliente ? "numero" : "NumeroEndereco");
    if (!wNumero.empty() && !p.bdENDERECO.empty()) p.bdENDERECO += ", " + wNumero;
  };
  if (l.Emitida && dest)
    Pessoa(dest, wCNPJTomad, true);
  else if (emi)
    Pessoa(emi, wCNPJPrest, false);
  p.CompletaCom(wAnterior);
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
}

namespace uObjNFSeImport_JalesSimpleSystem_ {
const bool gRegistro =
    (RegisterComponentClass<TObjNFSeImport_Jales>(), RegisterComponentClass<TObjNFSeImport_SimpleSystem>(), true);
}  // namespace uObjNFSeImport_JalesSimpleSystem_

}  // namespace escrita
