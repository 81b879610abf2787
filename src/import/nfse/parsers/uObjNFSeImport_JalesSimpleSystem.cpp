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
  bool fReconheceArquivo(std::string_view t) override { return t.find("nota") != std::string_view::npos; }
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

std::string Txt(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
TXMLX_Node* Filho(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }
TXMLX_Node* Abaixo(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }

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
struct TLado {
  bool Emitida;
  std::string Outro;
};
TLado Lado(const std::string& prEmpresa, const std::string& prPrestador, const std::string& prTomador) {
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
  auto Num = [this](const TXMLX_Node* x, const char* prNome) {
    const std::string w = Txt(x, prNome);
    return w.empty() ? Currency() : ValorNFSe(prNome, w);
  };
  TXMLX_Node* tom = Abaixo(node, "tomador");
  TXMLX_Node* prest = Abaixo(node, "prestador");
  const std::string wCNPJTomador = Txt(tom, "cpfcnpj"), wCNPJPrestador = Txt(prest, "cpfcnpj");
  FNotaAtual = Txt(node, "numero");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wCNPJPrestador, wCNPJTomador, wTipo)) return;

  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = Txt(node, "numero");
  n.wDtEmissao = SoNumeros(Txt(node, "data"));
  n.wSerie = Txt(node, "serie");
  const TLado l = Lado(FCNPJEmpresa, wCNPJPrestador, wCNPJTomador);
  n.wTipoLancSP = l.Emitida ? "E" : "R";
  n.wESpecie = "NFS-e";
  n.wIdCliente = wCNPJTomador;
  n.wFornecedor = wCNPJPrestador;

  const bool wCancelada = UpperCase(Txt(node, "situacao")) == "CANCELADA";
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
    if (TXMLX_Node* s = Abaixo(Filho(node, "servicos"), "servico")) {
      n.wVlrDeducoes = Num(s, "deducao");
      n.wAliqISSQN = Num(s, "aliquota");
      n.wCodServ = CodigoServicoJales(Txt(s, "codigoservico"));
    }
  }

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(l.Outro);
  auto Pessoa = [&p](const TXMLX_Node* g, const std::string& prDoc, bool prCliente) {
    p.bdCNPJCPF = prDoc;
    p.bdEHCLIENTE = prCliente;
    p.bdEHFORNECEDOR = !prCliente;
    p.bdUF = Txt(g, "uf");
    p.bdCEP = Txt(g, "cep");
    p.bdNOME = Txt(g, "nome");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdBAIRRO = Txt(g, "bairro");
    p.bdNOMCID = Txt(g, "cidade");
    p.bdENDERECO = Txt(g, "endereco");
    p.bdCOMPLEMENTO = Txt(g, "complemento");
    p.bdIM = Txt(g, "inscricao");
    p.bdEMAIL = Txt(g, "email");
    p.bdFONE = Txt(g, "fone");
    if (!p.bdENDERECO.empty() && !Txt(g, "numero").empty()) p.bdENDERECO += ", " + Txt(g, "numero");
  };
  if (l.Emitida && tom)
    Pessoa(tom, wCNPJTomador, true);
  else if (prest)
    Pessoa(prest, wCNPJPrestador, false);
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
}

// ---- Simple System

void TObjNFSeImport_SimpleSystem::pAdicionaNotaXML(TXMLX_Node* x, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!x) return;
  if (x->TagNameUpper() != "NFE") x = Filho(x, "infNFe");
  if (!x) return;
  auto Num = [this](const TXMLX_Node* g, const char* prNome) {
    const std::string w = Txt(g, prNome);
    return w.empty() ? Currency() : ValorNFSe(prNome, w);
  };
  TXMLX_Node* cab = Abaixo(x, "cabecalho");
  TXMLX_Node* emi = Abaixo(x, "emitente");
  TXMLX_Node* dest = Abaixo(x, "destinatario");
  TXMLX_Node* item = Abaixo(Abaixo(x, "servico"), "item");
  TXMLX_Node* tot = Abaixo(x, "total");
  TXMLX_Node* ret = Abaixo(tot, "retencao");
  TXMLX_Node* wEnderecoPrest = Abaixo(emi, "endereco");
  TXMLX_Node* wInfAdici = Abaixo(x, "informacaoAdicional");
  FNotaAtual = Txt(cab, "numero");

  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = Txt(cab, "numero");
  n.wDtEmissao = Copy(SoNumeros(Txt(cab, "dataEmissao")), 1, 8);
  n.wSerie = Txt(cab, "serie");
  n.wNomeCidNota = Txt(wEnderecoPrest, "municipio");
  n.wUFNota = Txt(wEnderecoPrest, "uf");
  n.wCodAtv = Txt(item, "codigo");
  n.wObservacao = Copy(Txt(wInfAdici, "observacao"), 1, 255);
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
  const std::string wCNPJTomad = Txt(dest, "cnpj_cpf"), wCNPJPrest = Txt(emi, "cnpj_cpf");
  const TLado l = Lado(FCNPJEmpresa, wCNPJPrest, wCNPJTomad);
  n.wTipoLancSP = l.Emitida ? "E" : "R";
  n.wIdCliente = wCNPJTomad;
  n.wFornecedor = wCNPJPrest;

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(l.Outro);
  auto Pessoa = [&p](const TXMLX_Node* g, const std::string& prDoc, bool prCliente) {
    TXMLX_Node* a = Abaixo(g, "endereco");
    p.bdCNPJCPF = prDoc;
    p.bdEHCLIENTE = prCliente;
    p.bdEHFORNECEDOR = !prCliente;
    p.bdUF = Txt(a, "uf");
    p.bdCEP = Txt(a, "cep");
    p.bdNOME = Txt(g, "razao_nome");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdBAIRRO = Txt(a, "bairro");
    p.bdNOMCID = Txt(a, "municipio");
    p.bdENDERECO = Txt(a, "logradouro");
    p.bdCOMPLEMENTO = Txt(a, "complemento");
    p.bdIM = Txt(g, "InscricaoMunicipal");
    p.bdEMAIL = !Txt(a, "email").empty() ? Txt(a, "email") : Txt(g, "email");
    p.bdFONE = !Txt(a, "contato").empty() ? Txt(a, "contato") : Txt(g, "contato");
    const std::string wNumero = Txt(a, prCliente ? "numero" : "NumeroEndereco");
    if (!wNumero.empty() && !p.bdENDERECO.empty()) p.bdENDERECO += ", " + wNumero;
  };
  if (l.Emitida && dest)
    Pessoa(dest, wCNPJTomad, true);
  else if (emi)
    Pessoa(emi, wCNPJPrest, false);
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
}

namespace uObjNFSeImport_JalesSimpleSystem_ {
const bool gRegistro =
    (RegisterComponentClass<TObjNFSeImport_Jales>(), RegisterComponentClass<TObjNFSeImport_SimpleSystem>(), true);
}  // namespace uObjNFSeImport_JalesSimpleSystem_

}  // namespace escrita
